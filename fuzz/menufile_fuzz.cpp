// "UI" sits in the data folder where a damaged copy or anyone's edit may land: the reader must take
// any bytes, and what it gives must write out and read back to the same file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/MenuFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    vetra::MenuFile file;
    (void)vetra::ParseMenuFile(bytes, file);
    if (!file.root.isSubmenu()) std::abort();

    const std::string written = vetra::SerializeMenuFile(file);
    vetra::MenuFile again;
    if (!vetra::ParseMenuFile(written, again)) std::abort();
    if (vetra::SerializeMenuFile(again) != written) std::abort();
    return 0;
}
