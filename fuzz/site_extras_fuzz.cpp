// The extras text is read from every per-site file and from "Config.extras". Any bytes must read
// without a crash; what was read must write and read back to the same fields, and writing that
// again gives the same text (a line of a known key that could not be read goes once the key is
// written with a value, so the kept lines may shrink on the first save only).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/SiteExtras.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    vetra::SiteExtras base, e;
    if (size > 0 && data[0] & 1) base.codePage = vetra::SiteCodePage::Big5;
    e = base;
    vetra::ParseSiteExtras(text, e);
    const std::string saved = vetra::SerializeSiteExtras(e, base);
    vetra::SiteExtras again = base;
    vetra::ParseSiteExtras(saved, again);
    if (again.codePage != e.codePage) std::abort();
    if (vetra::SerializeSiteExtras(again, base) != saved) std::abort();
    return 0;
}
