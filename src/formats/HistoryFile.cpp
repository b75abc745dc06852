#include "formats/HistoryFile.h"

#include <limits>

#include "formats/ByteIO.h"
#include "formats/WholeFile.h"

namespace vetra {

namespace {

// Reads up to `count` strings; the count is never trusted for a reservation, only as a limit.
bool ReadStrings(ByteReader &in, uint32_t count, std::vector<std::string> &out)
{
    for (uint32_t i = 0; i < count; ++i) {
        std::string s;
        if (!in.storedString(s)) return false;
        out.push_back(std::move(s));
    }
    return true;
}

} // namespace

HistoryFile ParseHistory(std::string_view bytes, bool *complete)
{
    HistoryFile h;
    ByteReader in(bytes);
    uint32_t typed = 0, visited = 0;
    uint16_t recent = 0;
    bool whole = in.u32(typed) && ReadStrings(in, typed, h.typedAddresses) && in.u16(recent) &&
                 ReadStrings(in, recent, h.recentItems) && in.u32(visited) &&
                 ReadStrings(in, visited, h.addressHistory) && in.atEnd();
    if (complete) *complete = whole;
    return h;
}

std::string SerializeHistory(const HistoryFile &history)
{
    ByteWriter out;
    out.u32(static_cast<uint32_t>(history.typedAddresses.size()));
    for (const std::string &s : history.typedAddresses) out.storedString(s);
    // The middle count has two bytes; a longer list could not be read back whole.
    std::size_t recent = std::min<std::size_t>(history.recentItems.size(), std::numeric_limits<uint16_t>::max());
    out.u16(static_cast<uint16_t>(recent));
    for (std::size_t i = 0; i < recent; ++i) out.storedString(history.recentItems[i]);
    out.u32(static_cast<uint32_t>(history.addressHistory.size()));
    for (const std::string &s : history.addressHistory) out.storedString(s);
    return out.take();
}

HistoryFile LoadHistoryFile(const std::string &path)
{
    DataFileState state;
    return LoadHistoryFile(path, state);
}

HistoryFile LoadHistoryFile(const std::string &path, DataFileState &state)
{
    std::string bytes;
    if (LoadDataFile(state, path, kHistoryLimit, bytes) != FileRead::Ok) return {};
    bool complete = false;
    HistoryFile h = ParseHistory(bytes, &complete);
    if (!complete) MarkDamaged(state, std::move(bytes));
    return h;
}

bool SaveHistoryFile(const std::string &path, const HistoryFile &history)
{
    return WriteWholeFile(path, SerializeHistory(history));
}

} // namespace vetra
