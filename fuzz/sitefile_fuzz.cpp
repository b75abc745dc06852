// Per-site files are read each time a site opens, protected replies included. Any bytes must read
// without a crash; a list that reads must write and read back to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "formats/Password.h"
#include "formats/SiteFile.h"

namespace {

// The seeds' protected entries are written under this password.
struct FixedAsker : vetra::PasswordAsker {
    std::optional<std::string> askOnce(const std::string &) override { return std::string("pw"); }
    void showMismatch() override {}
};

bool SameList(const vetra::AutoReplyList &a, const vetra::AutoReplyList &b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].trigger != b[i].trigger || a[i].reply != b[i].reply || a[i].startAt != b[i].startAt ||
            a[i].stopAfter != b[i].stopAfter)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    FixedAsker asker;
    std::string password;
    vetra::SiteSettings defaults, settings;
    vetra::AutoReplyList replies;
    if (!vetra::parseSiteSettings(bytes, defaults, settings, replies, vetra::ReplyKey{password, &asker})) return 0;

    // Written form: as saving writes it (with the password the read settled on).
    const bool anyProtected = [&] {
        for (auto &e : replies)
            if (e.isProtected()) return true;
        return false;
    }();
    std::string written;
    if (!vetra::serializeSiteSettings(written, settings, replies, defaults,
                                      anyProtected && password.empty() ? "pw" : password))
        std::abort();
    std::string again = password.empty() ? "pw" : password;
    vetra::SiteSettings settings2;
    vetra::AutoReplyList replies2;
    if (!vetra::parseSiteSettings(written, defaults, settings2, replies2, vetra::ReplyKey{again, &asker})) std::abort();
    if (!vetra::SameSiteRecord(settings, settings2) || !SameList(replies, replies2)) std::abort();
    // The extras' fields survive; their text is stable from the first save on.
    const std::string extras = vetra::SerializeSiteExtras(settings.extras, defaults.extras);
    if (settings2.extras.codePage != settings.extras.codePage ||
        vetra::SerializeSiteExtras(settings2.extras, defaults.extras) != extras)
        std::abort();
    return 0;
}
