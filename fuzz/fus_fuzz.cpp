// "FUS" lies in the data folder where a damaged copy may land: the reader takes any bytes, and
// what it gives writes out and reads back the same; the hot-key table never leaves its range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/StringsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::vector<vetra::StringPage> pages;
    (void)vetra::ParseStringsFile(bytes, pages);
    const std::string written = vetra::SerializeStringsFile(pages);
    std::vector<vetra::StringPage> again;
    if (!vetra::ParseStringsFile(written, again) || again != pages) std::abort();
    for (const vetra::StringHotKey &k : vetra::BuildStringHotKeys(pages))
        if (k.command < vetra::kFirstStringCommand || k.command > vetra::kLastStringCommand || k.key == 0) std::abort();
    return 0;
}
