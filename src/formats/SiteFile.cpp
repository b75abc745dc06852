#include "formats/SiteFile.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "formats/ByteIO.h"
#include "formats/Password.h"
#include "formats/ReplyCipher.h"
#include "formats/WholeFile.h"

namespace vetra {

namespace {

enum class Outcome { Ok, Cut, Refused };

// The L bytes of a reply, taken raw: a protected one's ciphertext may hold zero bytes.
bool ReadRawReply(ByteReader &r, std::string &raw)
{
    int32_t len;
    if (!r.i32(len)) return false;
    return len >= 0 && r.bytes(static_cast<std::size_t>(len), raw);
}

Outcome OpenProtected(std::string_view cipher, std::string &reply, ReplyKey key)
{
    if (cipher.empty() || cipher.size() % 16 != 0) return Outcome::Refused;
    if (!AskPassword(key, false)) return Outcome::Refused;
    std::optional<std::string> text = DecryptReply(cipher, key.password);
    if (!text) {
        key.password.clear(); // a wrong password is forgotten, so the next site asks again
        return Outcome::Refused;
    }
    reply = kProtectedMarker + *text;
    return Outcome::Ok;
}

Outcome ReadReply(ByteReader &r, std::string &reply, ReplyKey key)
{
    std::string raw;
    if (!ReadRawReply(r, raw)) return Outcome::Cut;
    if (!raw.empty() && raw[0] == kProtectedMarker) return OpenProtected(std::string_view(raw).substr(1), reply, key);
    reply = raw.substr(0, raw.find('\0'));
    return Outcome::Ok;
}

} // namespace

bool ReadAutoReplies(ByteReader &r, AutoReplyList &out, ReplyKey key)
{
    uint32_t count;
    if (!r.u32(count)) return true;
    for (uint32_t i = 0; i < count; ++i) {
        AutoReply entry;
        if (!r.storedString(entry.trigger)) return true;
        Outcome o = ReadReply(r, entry.reply, key);
        if (o == Outcome::Refused) return false;
        if (o == Outcome::Cut || !r.u16(entry.startAt) || !r.u16(entry.stopAfter)) return true;
        out.push_back(std::move(entry));
    }
    return true;
}

bool WriteAutoReplies(ByteWriter &w, const AutoReplyList &list, const std::string &password)
{
    ByteWriter out;
    out.u32(static_cast<uint32_t>(list.size()));
    for (const AutoReply &e : list) {
        out.storedString(e.trigger);
        if (e.isProtected()) {
            if (password.empty()) return false;
            std::string cipher = EncryptReply(e.text(), password);
            if (cipher.empty()) return false;
            out.u32(static_cast<uint32_t>(cipher.size() + 1));
            out.u8(static_cast<uint8_t>(kProtectedMarker));
            out.bytes(cipher);
        } else {
            out.storedString(e.reply);
        }
        out.u16(e.startAt);
        out.u16(e.stopAfter);
    }
    w.bytes(out.data());
    return true;
}

bool loadSiteSettings(const std::string &path, const SiteSettings &defaults, SiteSettings &settings,
                      AutoReplyList &autoReplies, ReplyKey key)
{
    std::string bytes;
    if (!ReadWholeFile(path, kSiteFileLimit, bytes)) bytes.clear();
    return parseSiteSettings(bytes, defaults, settings, autoReplies, key);
}

bool parseSiteSettings(std::string_view bytes, const SiteSettings &defaults, SiteSettings &settings,
                       AutoReplyList &autoReplies, ReplyKey key)
{
    settings = defaults;
    autoReplies.clear();
    ByteReader r(bytes);
    uint32_t usesDefaults = 1;
    r.u32(usesDefaults);
    if (usesDefaults == 0) {
        // A record cut short keeps the defaults for what it could not give.
        SiteSettings own = defaults;
        (void)ReadSiteSettings(r, own);
        settings = own;
    }
    if (!ReadAutoReplies(r, autoReplies, key)) return false;
    ReadSiteExtrasSection(r, settings.extras);
    return true;
}

bool saveSiteSettings(const std::string &path, const SiteSettings &settings, const AutoReplyList &autoReplies,
                      const SiteSettings &defaults, const std::string &password)
{
    if (SameSiteSettings(settings, defaults) && autoReplies.empty()) return deleteSiteSettingsFile(path);
    std::string bytes;
    return serializeSiteSettings(bytes, settings, autoReplies, defaults, password) && WriteWholeFile(path, bytes);
}

bool serializeSiteSettings(std::string &out, const SiteSettings &settings, const AutoReplyList &autoReplies,
                           const SiteSettings &defaults, const std::string &password)
{
    const bool same = SameSiteRecord(settings, defaults);
    ByteWriter w;
    w.u32(same ? 1 : 0);
    if (!same) WriteSiteSettings(w, settings);
    if (!WriteAutoReplies(w, autoReplies, password)) return false;
    WriteSiteExtrasSection(w, settings.extras, defaults.extras);
    out = w.take();
    return true;
}

namespace fs = std::filesystem;

bool copySiteSettingsFile(const std::string &fromPath, const std::string &toPath)
{
    std::error_code ec;
    if (!fs::is_regular_file(fromPath, ec)) return true;
    if (fs::equivalent(fromPath, toPath, ec)) return true;
    fs::copy_file(fromPath, toPath, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool moveSiteSettingsFile(const std::string &fromPath, const std::string &toPath)
{
    std::error_code ec;
    if (!fs::is_regular_file(fromPath, ec) || fs::exists(toPath, ec)) return true;
    fs::rename(fromPath, toPath, ec);
    return !ec;
}

bool deleteSiteSettingsFile(const std::string &path)
{
    std::error_code ec;
    fs::remove(path, ec);
    return !ec;
}

} // namespace vetra
