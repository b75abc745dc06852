// The older version's settings and favorites come from a folder the user points at. Any bytes,
// truncated or with lengths beyond the end, must read without a crash or reading past the end.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/OlderConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    vetra::AppConfig config;
    vetra::ReadOlderConfig(bytes, config);
    (void)vetra::LooksLikeOlderConfig(bytes);
    (void)vetra::OlderFavoriteLines(bytes);
    return 0;
}
