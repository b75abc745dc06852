// "Config" is read once at every start; a damaged file must never crash the program, and whatever
// was read must save and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/ConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    vetra::AppConfig config;
    (void)vetra::ConfigFile::parse(bytes, config); // damaged input is the point; what it gave is saved below
    const std::string saved = vetra::ConfigFile::serialize(config);
    vetra::AppConfig again;
    if (!vetra::ConfigFile::parse(saved, again)) std::abort();
    if (vetra::ConfigFile::serialize(again) != saved) std::abort();
    (void)config.mailHandler();
    return 0;
}
