// Shortcut files come from the user's favorites folder, written by any program. Any bytes must
// read without a crash, and the value never exceeds the limit it is read with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/UrlFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::string url = vetra::ShortcutUrl(bytes, 1021);
    if (url.size() > 1021) std::abort();
    if (url.find_first_of("\r\n") == std::string::npos &&
        !url.empty() && url.front() != ' ' && url.front() != '\t' && url.back() != ' ' && url.back() != '\t' &&
        vetra::ShortcutUrl(vetra::ShortcutFileContent(url), 1021) != url)
        std::abort();
    (void)vetra::ShortcutFileName(bytes);
    (void)vetra::WithoutExtension(bytes);
    return 0;
}
