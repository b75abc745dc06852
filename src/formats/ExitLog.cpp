#include "formats/ExitLog.h"

#include "formats/ByteIO.h"
#include "formats/WholeFile.h"

namespace vetra {

namespace {

constexpr std::size_t kPortSearchStart = 9; // the tenth character: past "telnet://"

} // namespace

std::string ExitLogLine(const ExitLogEntry &e)
{
    if (e.kind == ExitLogEntry::Web) return "w" + e.name + "\t" + e.address;
    std::string line = "s" + e.name + "\t" + e.address;
    if (e.port != "23") line += ":" + e.port;
    return line + "\t" + e.settingsPath;
}

bool ParseExitLogLine(std::string_view line, ExitLogEntry &out)
{
    if (line.empty() || (line[0] != 's' && line[0] != 'w')) return false;
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return false;
    ExitLogEntry e;
    e.kind = line[0] == 's' ? ExitLogEntry::Bbs : ExitLogEntry::Web;
    e.name = std::string(line.substr(1, tab - 1));
    std::string_view rest = line.substr(tab + 1);
    if (e.kind == ExitLogEntry::Bbs) {
        std::size_t last = rest.rfind('\t');
        if (last != std::string_view::npos) {
            e.settingsPath = std::string(rest.substr(last + 1));
            rest = rest.substr(0, last);
        }
        std::size_t colon = rest.find(':', kPortSearchStart);
        if (colon != std::string_view::npos) {
            e.port = std::string(rest.substr(colon + 1));
            rest = rest.substr(0, colon);
        }
    }
    e.address = std::string(rest);
    out = std::move(e);
    return true;
}

std::vector<std::string> ParseExitLog(std::string_view bytes, bool *complete)
{
    std::vector<std::string> lines;
    ByteReader in(bytes);
    std::string s;
    while (!in.atEnd() && in.storedString(s)) lines.push_back(std::move(s));
    if (complete) *complete = in.atEnd();
    return lines;
}

std::string SerializeExitLog(const std::vector<std::string> &lines)
{
    ByteWriter out;
    for (const std::string &s : lines) out.storedString(s);
    return out.take();
}

std::vector<std::string> LoadExitLogFile(const std::string &path)
{
    DataFileState state;
    return LoadExitLogFile(path, state);
}

std::vector<std::string> LoadExitLogFile(const std::string &path, DataFileState &state)
{
    std::string bytes;
    if (LoadDataFile(state, path, kExitLogLimit, bytes) != FileRead::Ok) return {};
    bool complete = false;
    std::vector<std::string> lines = ParseExitLog(bytes, &complete);
    if (!complete) MarkDamaged(state, std::move(bytes));
    return lines;
}

bool SaveExitLogFile(const std::string &path, const std::vector<std::string> &lines)
{
    return WriteWholeFile(path, SerializeExitLog(lines));
}

} // namespace vetra
