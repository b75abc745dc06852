#pragma once
// A site's own settings file (named after its place in the site tree, in the data folder):
//   u32 usesDefaults (1: the default SiteSettings of "Config"; 0: the site's own record follows)
//   the SiteSettings record, only when usesDefaults is 0
//   the auto-reply list, always
//   the extras section (SiteExtras.h), only when the site's extras differ from the defaults'
// A site without a file uses the defaults and has no auto-replies.
#include <string>
#include <string_view>

#include "formats/AutoReplyRecord.h"
#include "formats/Password.h"
#include "formats/SiteSettings.h"

namespace vetra {

class ByteReader;
class ByteWriter;

// The stored list: u32 count, then per entry the trigger, the reply (a protected one as '*' and
// its ciphertext), startAt and stopAfter. Entries are appended to `out` as they are read.
// Fails when a protected reply cannot be opened: password refused, wrong, or a ciphertext whose
// length is not a multiple of 16. A list cut short keeps the entries read before the cut.
[[nodiscard]] bool ReadAutoReplies(ByteReader &r, AutoReplyList &out, ReplyKey key);
// False, writing nothing, when a protected reply is to be written and no password is known.
[[nodiscard]] bool WriteAutoReplies(ByteWriter &w, const AutoReplyList &list, const std::string &password);

// The file's bytes (an unreadable file is the empty input).
[[nodiscard]] bool parseSiteSettings(std::string_view bytes, const SiteSettings &defaults, SiteSettings &settings,
                       AutoReplyList &autoReplies, ReplyKey key);

// Loads `path`. Missing file: the defaults and an empty list. False only when the auto-reply list
// cannot be read; callers then neither show nor use the settings. `defaults` and `key` are the
// reader's context: the default site of the run's settings and its password.
[[nodiscard]] bool loadSiteSettings(const std::string &path, const SiteSettings &defaults, SiteSettings &settings,
                      AutoReplyList &autoReplies, ReplyKey key);

// The whole file's bytes as saveSiteSettings writes them; false as there.
[[nodiscard]] bool serializeSiteSettings(std::string &out, const SiteSettings &settings, const AutoReplyList &autoReplies,
                                         const SiteSettings &defaults, const std::string &password);

// Settings (record and extras) equal to the defaults and no auto-replies: the file is removed. Otherwise it is written
// (through a temporary file) with the record only when it differs. False when it could not be
// written or a protected reply has no password; the old file is then left as it was.
[[nodiscard]] bool saveSiteSettings(const std::string &path, const SiteSettings &settings, const AutoReplyList &autoReplies,
                      const SiteSettings &defaults, const std::string &password);

// The file follows its entry in the site tree.
// copy: when `fromPath` exists it replaces whatever is at `toPath`. move: only when `fromPath`
// exists and `toPath` does not. delete: when it exists. False when the file system refused.
[[nodiscard]] bool copySiteSettingsFile(const std::string &fromPath, const std::string &toPath);
[[nodiscard]] bool moveSiteSettingsFile(const std::string &fromPath, const std::string &toPath);
[[nodiscard]] bool deleteSiteSettingsFile(const std::string &path);

} // namespace vetra
