#include "formats/StringsFile.h"

#include <limits>

#include "formats/ByteIO.h"
#include "formats/WholeFile.h"

namespace vetra {

bool ParseStringsFile(std::string_view bytes, std::vector<StringPage> &pages)
{
    pages.clear();
    ByteReader in(bytes);
    uint16_t pageCount = 0;
    if (!in.u16(pageCount)) return bytes.empty();
    // Counts only limit the loops; nothing is reserved on their word.
    for (uint16_t p = 0; p < pageCount; ++p) {
        StringPage page;
        uint16_t count = 0;
        if (!in.storedString(page.name) || !in.u16(count)) return false;
        pages.push_back(std::move(page));
        for (uint16_t i = 0; i < count; ++i) {
            StoredString s;
            if (!in.u32(s.options) || !in.storedString(s.text)) return false;
            pages.back().strings.push_back(std::move(s));
        }
    }
    return in.atEnd();
}

std::string SerializeStringsFile(const std::vector<StringPage> &pages)
{
    ByteWriter out;
    // Two-byte counts: what does not fit could not be read back, so it is not written.
    constexpr std::size_t kMax = std::numeric_limits<uint16_t>::max();
    const std::size_t pageCount = std::min(pages.size(), kMax);
    out.u16(uint16_t(pageCount));
    for (std::size_t p = 0; p < pageCount; ++p) {
        const StringPage &page = pages[p];
        out.storedString(page.name);
        const std::size_t count = std::min(page.strings.size(), kMax);
        out.u16(uint16_t(count));
        for (std::size_t i = 0; i < count; ++i) {
            out.u32(page.strings[i].options);
            out.storedString(page.strings[i].text);
        }
    }
    return out.take();
}

StringsFileState LoadStringsFile(const std::string &path, std::vector<StringPage> &pages, DataFileState &file)
{
    pages.clear();
    std::string bytes;
    switch (LoadDataFile(file, path, kStringsFileLimit, bytes)) {
    case FileRead::Ok: break;
    case FileRead::Missing: return StringsFileState::Missing;
    default: return StringsFileState::Unreadable;
    }
    if (ParseStringsFile(bytes, pages)) return StringsFileState::Read;
    MarkDamaged(file, std::move(bytes));
    return StringsFileState::Damaged;
}

StringsFileState LoadStringsFile(const std::string &path, std::vector<StringPage> &pages)
{
    DataFileState file;
    return LoadStringsFile(path, pages, file);
}

bool SaveStringsFile(DataFileState &file, const std::vector<StringPage> &pages)
{
    return SaveDataFile(file, SerializeStringsFile(pages)) == FileWrite::Ok;
}

bool SaveStringsFile(const std::string &path, const std::vector<StringPage> &pages)
{
    return WriteDataFile(path, SerializeStringsFile(pages)) == FileWrite::Ok;
}

std::vector<StringHotKey> BuildStringHotKeys(const std::vector<StringPage> &pages)
{
    std::vector<StringHotKey> table;
    uint16_t command = kFirstStringCommand;
    for (const StringPage &page : pages)
        for (const StoredString &s : page.strings) {
            if (s.key() == 0) continue;
            if (command > kLastStringCommand) return table; // the range holds 2000 commands
            table.push_back({command++, s.key(), s.modifiers(), s.text, s.kindBits()});
        }
    return table;
}

} // namespace vetra
