#pragma once
// What a site keeps beyond the 48-byte SiteSettings record, in a form older versions pass over:
// text lines `key=value`, stored as a section after the auto-reply list of the per-site file
// (SiteFile.h) and, for the default site, in the data folder's "Config.extras" (ConfigFile.h).
// A key that is missing takes the default site's value, so a site stores only what differs.
// Keys this version does not know are kept as read and written back.
//
// Adding a field: a member below with its default, and one line in SiteExtrasFields with its key.
// Values of the types handled in SiteExtras.cpp (bool, int32_t, std::string, a list of strings,
// SiteCodePage) need nothing else; another type needs its two conversions there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/SiteCodePage.h"

namespace vetra {

class ByteReader;
class ByteWriter;

struct SiteExtras {
    SiteCodePage codePage = SiteCodePage::Gb;
    // Mouse browsing of recognised board screens: clicks open, the wheel turns the board's
    // pages (a page a notch, or a line), the back button leaves.
    bool mouseBrowsing = true;
    bool wheelByPage = true;
    // Lines holding one of these words (UTF-8) are drawn on the background colour
    // highlightColour (a palette index 0-15); push lines holding one of hiddenPushWords are drawn
    // in dark grey.
    std::vector<std::string> highlightWords;
    int32_t highlightColour = 4;
    std::vector<std::string> hiddenPushWords;
    // A picture behind an image link shows when the pointer rests on the link.
    bool imagePreviews = true;
    // The script (a file path, UTF-8) run each time the site has connected; empty for none.
    std::string loginScript;
    // Where scripts on this site save files (UTF-8); empty: ~/Documents/Vetra.
    std::string scriptOutput;
    // Files the host sends by ZMODEM: where they land (UTF-8; empty: ~/Downloads), and whether
    // the site may send them (kDownloadsAsk the first time, then as the user answered).
    std::string downloadFolder;
    enum : int32_t { kDownloadsAsk = 0, kDownloadsAllowed = 1, kDownloadsRefused = 2 };
    int32_t downloads = kDownloadsAsk;
    // "断线后自动重连": any drop is reconnected, after waits growing to a minute, at most
    // reconnectRetries times in a row; beside the record's rule for drops soon after connecting.
    bool reconnectAlways = false;
    int32_t reconnectRetries = 10;
    // How the board moves its cursor over a double-byte character, learned from its echo of the
    // first doubled cursor key: by byte (Backspace, Left and Right go twice), by character (once),
    // or not known yet (the next such key asks). Any other stored value reads as not known.
    // Boards differ between their full-screen article editor and the rest (a Firebird board's
    // one-line prompts step by byte, its editor by character), so each is learned on its own.
    enum : int32_t { kDbcsStepUnknown = 0, kDbcsStepByByte = 1, kDbcsStepByCharacter = 2 };
    int32_t dbcsStep = kDbcsStepUnknown;
    int32_t dbcsStepEditor = kDbcsStepUnknown;

    // Lines this version cannot use (an unknown key, or a known key with a value it cannot
    // read) as key and the value's stored (escaped) text, in the order read.
    std::vector<std::pair<std::string, std::string>> unknown;

    bool operator==(const SiteExtras &) const = default;
};

// Every stored field once, for the reader, the writer and the tests.
template <class Visit, class Extras>
void SiteExtrasFields(Visit &&visit, Extras &e)
{
    visit("codepage", e.codePage);
    visit("mousebrowsing", e.mouseBrowsing);
    visit("wheelbypage", e.wheelByPage);
    visit("highlightwords", e.highlightWords);
    visit("highlightcolour", e.highlightColour);
    visit("hiddenpushwords", e.hiddenPushWords);
    visit("imagepreviews", e.imagePreviews);
    visit("loginscript", e.loginScript);
    visit("scriptoutput", e.scriptOutput);
    visit("downloadfolder", e.downloadFolder);
    visit("downloads", e.downloads);
    visit("reconnectalways", e.reconnectAlways);
    visit("reconnectretries", e.reconnectRetries);
    visit("dbcsstep", e.dbcsStep);
    visit("dbcsstepeditor", e.dbcsStepEditor);
}

// The text form: one `key=value` line for each field that differs from `base`, then the kept
// lines that `base` does not keep alike. In a value, backslash escapes `\\`, `\n`, `\r`, `\0` and, inside a list, `\,`.
std::string SerializeSiteExtras(const SiteExtras &e, const SiteExtras &base);
// Lays the lines of `text` over `e` (which the caller sets to the base). Lines without '=' are
// skipped; a later line of a key wins over an earlier one.
void ParseSiteExtras(std::string_view text, SiteExtras &e);

// The value forms of text and of a list of texts.
std::string EncodeExtrasText(std::string_view text);
std::string DecodeExtrasText(std::string_view stored);
std::string EncodeExtrasList(const std::vector<std::string> &items);
// "" is the empty list, so a list of one empty text reads back empty.
std::vector<std::string> DecodeExtrasList(std::string_view stored);

// The section in a per-site file: the 8 bytes "VetraExt", a u32 length, the text. Nothing is
// written when the text would be empty. Reading lays the section over `e` when the bytes at the
// reader's place are one; anything else is left alone (an older file ends before it).
void WriteSiteExtrasSection(ByteWriter &w, const SiteExtras &e, const SiteExtras &base);
void ReadSiteExtrasSection(ByteReader &r, SiteExtras &e);

inline constexpr std::size_t kSiteExtrasLimit = 1u << 20;

} // namespace vetra
