// "History" and "ExitLog" sit in the data folder where a damaged copy may land: the readers take
// any bytes, and what they give writes out and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/ExitLog.h"
#include "formats/HistoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    vetra::HistoryFile h = vetra::ParseHistory(bytes);
    const std::string written = vetra::SerializeHistory(h);
    if (vetra::SerializeHistory(vetra::ParseHistory(written)) != written) std::abort();

    std::vector<std::string> lines = vetra::ParseExitLog(bytes);
    for (const std::string &line : lines) {
        vetra::ExitLogEntry e;
        (void)vetra::ParseExitLogLine(line, e);
    }
    if (vetra::ParseExitLog(vetra::SerializeExitLog(lines)) != lines) std::abort();
    return 0;
}
