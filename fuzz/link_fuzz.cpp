// Screen lines hold whatever a host sent: the link scan runs on every changed line, so any bytes
// must give spans inside the line, in order, that the opener can take.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "conn/Link.h"
#include "formats/AppConfig.h"

namespace {

class NullOpener : public vetra::LinkOpener {
public:
    void OpenAddress(const std::string &) override {}
    void OpenWebTab(const std::string &, bool) override {}
    bool SystemOpen(const std::string &, const std::string &, bool) override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::vector<vetra::LinkKind> kinds = vetra::DefaultLinkHandlers();
    const int len = int(size);
    const std::vector<vetra::LinkSpan> spans = vetra::FindLinks(kinds, data, len);
    if (vetra::LineHasLink(kinds, data, len) != !spans.empty()) std::abort();
    int end = 0;
    NullOpener opener;
    for (const vetra::LinkSpan &s : spans) {
        if (s.start < end || s.length <= 0 || s.start + s.length > len) std::abort();
        end = s.start + s.length;
        const std::string link(reinterpret_cast<const char *>(data) + s.start, size_t(s.length));
        const int kind = vetra::KindOf(kinds, link);
        if (kind < -1 || kind >= int(kinds.size())) std::abort();
        vetra::OpenLink(kinds, link, false, opener);
    }
    return 0;
}
