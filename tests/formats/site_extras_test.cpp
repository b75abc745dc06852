#include <gtest/gtest.h>

#include <filesystem>

#include "formats/ByteIO.h"
#include "formats/ConfigFile.h"
#include "formats/SiteExtras.h"
#include "formats/SiteFile.h"
#include "formats/WholeFile.h"
#include "support/TempDir.h"

using namespace vetra;

namespace {

std::string ReadFile(const std::string &path)
{
    std::string s;
    (void)ReadWholeFile(path, kMiB, s); // missing reads as empty, which the checks see
    return s;
}

SiteExtras WithPage(SiteCodePage p)
{
    SiteExtras e;
    e.codePage = p;
    return e;
}

// What a version without the extras reads of a per-site file: usesDefaults, the record when it
// is the site's own, the auto-reply list; the bytes after that are left unread.
std::size_t OlderReaderEnd(const std::string &bytes, AutoReplyList &replies)
{
    ByteReader r(bytes);
    uint32_t usesDefaults = 1;
    EXPECT_TRUE(r.u32(usesDefaults));
    SiteSettings s;
    if (usesDefaults == 0) {
        EXPECT_TRUE(ReadSiteSettings(r, s));
    }
    std::string password = "pw";
    EXPECT_TRUE(ReadAutoReplies(r, replies, ReplyKey{password, nullptr}));
    return r.offset();
}

} // namespace

TEST(SiteExtras, CodePageNamesRoundTrip)
{
    for (SiteCodePage p : {SiteCodePage::Gb, SiteCodePage::Big5, SiteCodePage::Utf8Gb, SiteCodePage::Utf8Big5}) {
        const auto back = ParseCodePageName(CodePageName(p));
        ASSERT_TRUE(back.has_value()) << CodePageName(p);
        EXPECT_EQ(*back, p);
    }
    EXPECT_EQ(CodePageName(SiteCodePage::Utf8Big5), "utf8-big5");
    for (const char *bad : {"", "GB", "utf8", "big5 ", "koi8"}) EXPECT_FALSE(ParseCodePageName(bad)) << bad;
}

TEST(SiteExtras, OnlyWhatDiffersFromTheBaseIsWritten)
{
    struct Case {
        SiteCodePage site, base;
        const char *text;
    } cases[] = {
        {SiteCodePage::Gb, SiteCodePage::Gb, ""},
        {SiteCodePage::Big5, SiteCodePage::Gb, "codepage=big5\n"},
        {SiteCodePage::Gb, SiteCodePage::Big5, "codepage=gb\n"}, // the site keeps GB under a Big5 default
        {SiteCodePage::Utf8Big5, SiteCodePage::Big5, "codepage=utf8-big5\n"},
    };
    for (const Case &c : cases) {
        const std::string text = SerializeSiteExtras(WithPage(c.site), WithPage(c.base));
        EXPECT_EQ(text, c.text);
        SiteExtras back = WithPage(c.base);
        ParseSiteExtras(text, back);
        EXPECT_EQ(back, WithPage(c.site)) << c.text;
    }
}

TEST(SiteExtras, LoginScriptPathRoundTrips)
{
    SiteExtras e;
    e.loginScript = "/home/用户/脚本\\a=b\nc.js";
    const std::string text = SerializeSiteExtras(e, SiteExtras{});
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
    SiteExtras back;
    ParseSiteExtras(text, back);
    EXPECT_EQ(back.loginScript, e.loginScript);
    // A site without its own keeps the default site's script.
    SiteExtras base;
    base.loginScript = "/default.js";
    SiteExtras site = base;
    ParseSiteExtras(SerializeSiteExtras(base, base), site);
    EXPECT_EQ(site.loginScript, "/default.js");
}

TEST(SiteExtras, LinesThisVersionCannotUseAreKept)
{
    SiteExtras e;
    ParseSiteExtras("later=a\\,b\\n\r\nnot a line\ncodepage=koi8\n=x\ncodepage=big5\ncodepage=ebcdic\n", e);
    // The last codepage line wins, and as it cannot be read the field keeps what it read before.
    EXPECT_EQ(e.codePage, SiteCodePage::Big5);
    const std::vector<std::pair<std::string, std::string>> kept = {{"later", "a\\,b\\n"}, {"codepage", "ebcdic"}};
    EXPECT_EQ(e.unknown, kept);

    // Written back as read while the field is the base's; a value set here replaces the line.
    SiteExtras asBase = e;
    asBase.codePage = SiteCodePage::Gb;
    EXPECT_EQ(SerializeSiteExtras(asBase, SiteExtras{}), "later=a\\,b\\n\ncodepage=ebcdic\n");
    EXPECT_EQ(SerializeSiteExtras(e, SiteExtras{}), "codepage=big5\nlater=a\\,b\\n\n");
    // Lines the base keeps alike are the base's, not the site's.
    EXPECT_EQ(SerializeSiteExtras(asBase, asBase), "");
}

TEST(SiteExtras, TextAndListValuesRoundTrip)
{
    const std::vector<std::vector<std::string>> lists = {
        {}, {"a"}, {"", "x"}, {"a,b", "c\\d"}, {"line\nbreak", std::string("nul\0in", 6), "cr\r"},
        {"\xC4\xE3\xBA\xC3", "\xA1\xBC"}, // GBK and Big5 bytes pass as bytes
    };
    for (const auto &items : lists) {
        const std::string stored = EncodeExtrasList(items);
        EXPECT_EQ(stored.find('\n'), std::string::npos);
        EXPECT_EQ(stored.find('\0'), std::string::npos);
        EXPECT_EQ(DecodeExtrasList(stored), items) << stored;
        for (const std::string &t : items) EXPECT_EQ(DecodeExtrasText(EncodeExtrasText(t)), t);
    }
    EXPECT_EQ(EncodeExtrasList({"a,b", "c"}), "a\\,b,c");
}

TEST(SiteExtras, BoardBrowsingFieldsRoundTrip)
{
    SiteExtras e;
    e.mouseBrowsing = false;
    e.wheelByPage = false;
    e.highlightWords = {"SYSOP", "\xe6\xb5\x8b\xe8\xaf\x95", "a,b"};
    e.highlightColour = 12;
    e.hiddenPushWords = {"spam"};
    e.imagePreviews = false;
    const std::string text = SerializeSiteExtras(e, SiteExtras{});
    EXPECT_NE(text.find("mousebrowsing=0\n"), std::string::npos) << text;
    SiteExtras back;
    ParseSiteExtras(text, back);
    EXPECT_EQ(back, e);
    // The defaults: browsing on, a page a notch, no words; nothing written for them.
    EXPECT_TRUE(SiteExtras{}.mouseBrowsing);
    EXPECT_TRUE(SiteExtras{}.wheelByPage);
    EXPECT_EQ(SerializeSiteExtras(SiteExtras{}, SiteExtras{}), "");
}

TEST(SiteExtras, DownloadFieldsRoundTrip)
{
    SiteExtras e;
    e.downloadFolder = "/home/u/\xe4\xb8\x8b\xe8\xbd\xbd";
    e.downloads = SiteExtras::kDownloadsAllowed;
    const std::string text = SerializeSiteExtras(e, SiteExtras{});
    EXPECT_NE(text.find("downloads=1\n"), std::string::npos) << text;
    SiteExtras back;
    ParseSiteExtras(text, back);
    EXPECT_EQ(back, e);
    // A site asks first and lands files in ~/Downloads until told otherwise.
    EXPECT_EQ(SiteExtras{}.downloads, SiteExtras::kDownloadsAsk);
    EXPECT_EQ(SiteExtras{}.downloadFolder, "");
}

TEST(SiteExtras, LearnedDoubleByteStepRoundTripsOverTheDefaultSite)
{
    // A site learns its board's way while the default site knows nothing: the site stores it.
    // The editor's and the rest's are kept apart.
    const std::pair<int32_t SiteExtras::*, const char *> fields[] = {{&SiteExtras::dbcsStep, "dbcsstep"},
                                                                     {&SiteExtras::dbcsStepEditor, "dbcsstepeditor"}};
    for (const auto &[field, key] : fields)
        for (int32_t step : {SiteExtras::kDbcsStepByByte, SiteExtras::kDbcsStepByCharacter}) {
            SiteExtras e;
            e.*field = step;
            const std::string text = SerializeSiteExtras(e, SiteExtras{});
            EXPECT_EQ(text, std::string(key) + "=" + std::to_string(step) + "\n");
            SiteExtras back;
            ParseSiteExtras(text, back);
            EXPECT_EQ(back, e);
        }
    EXPECT_EQ(SiteExtras{}.dbcsStep, SiteExtras::kDbcsStepUnknown);
    EXPECT_EQ(SiteExtras{}.dbcsStepEditor, SiteExtras::kDbcsStepUnknown);
    SiteExtras learned;
    learned.dbcsStep = SiteExtras::kDbcsStepByCharacter;
    EXPECT_EQ(SerializeSiteExtras(SiteExtras{}, SiteExtras{}), "");
    // Over a default that learned something, the reset site writes its own "not known".
    EXPECT_EQ(SerializeSiteExtras(SiteExtras{}, learned), "dbcsstep=0\n");
}

TEST(SiteExtras, SiteFileKeepsTheCodePageWhereOlderReadersStop)
{
    TempDir dir;
    const std::string path = dir.file("BBS;Sample");
    SiteSettings defaults;
    const AutoReplyList replies = {{"login:", " guest^M", 1, 0}};

    struct Case {
        bool ownRecord;
        AutoReplyList list;
    } cases[] = {{false, {}}, {false, replies}, {true, {}}, {true, replies}};
    for (const Case &c : cases) {
        SiteSettings site = defaults;
        if (c.ownRecord) site.localEcho = true;
        site.extras.codePage = SiteCodePage::Big5;
        ASSERT_TRUE(saveSiteSettings(path, site, c.list, defaults, ""));
        const std::string bytes = ReadFile(path);

        SiteSettings back;
        AutoReplyList backReplies;
        std::string password;
        ASSERT_TRUE(loadSiteSettings(path, defaults, back, backReplies, ReplyKey{password, nullptr}));
        EXPECT_TRUE(SameSiteSettings(back, site));
        EXPECT_EQ(backReplies.size(), c.list.size());

        // An older version reads the same record and list and stops before the section.
        AutoReplyList oldReplies;
        const std::size_t end = OlderReaderEnd(bytes, oldReplies);
        EXPECT_EQ(oldReplies.size(), c.list.size());
        EXPECT_EQ(bytes.substr(end), std::string("VetraExt\x0E\0\0\0codepage=big5\n", 26));
        SiteSettings oldSite = site;
        oldSite.extras = {};
        std::string oldBytes;
        ASSERT_TRUE(serializeSiteSettings(oldBytes, oldSite, c.list, defaults, ""));
        EXPECT_EQ(bytes.substr(0, end), oldBytes) << "the older part is written as before";

        // A file an older version saved reads as GB.
        ASSERT_TRUE(WriteWholeFile(path, oldBytes));
        ASSERT_TRUE(loadSiteSettings(path, defaults, back, backReplies, ReplyKey{password, nullptr}));
        EXPECT_EQ(back.extras.codePage, SiteCodePage::Gb);
    }

    // Back to the defaults: the file goes.
    ASSERT_TRUE(saveSiteSettings(path, defaults, {}, defaults, ""));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SiteExtras, DamagedSectionLeavesTheDefaults)
{
    const std::string head("\1\0\0\0\0\0\0\0", 8); // uses the defaults, no replies
    const std::string cases[] = {
        "VetraEx",                                       // mark cut short
        std::string("VetraExt\x40\0\0\0codepage=big5\n", 26), // length past the end
        std::string("VetraExt\xFF\xFF\xFF\xFF", 12),          // length beyond any limit
        std::string("vetraext\x0E\0\0\0codepage=big5\n", 26), // not the mark
    };
    SiteSettings defaults;
    defaults.extras.codePage = SiteCodePage::Utf8Gb;
    for (const std::string &tail : cases) {
        SiteSettings s;
        AutoReplyList replies;
        std::string password;
        EXPECT_TRUE(parseSiteSettings(head + tail, defaults, s, replies, ReplyKey{password, nullptr}));
        EXPECT_EQ(s.extras, defaults.extras);
    }
}

TEST(SiteExtras, DefaultSiteLivesBesideConfig)
{
    TempDir dir;
    const std::string config = dir.file("Config");
    AppConfig c;
    ASSERT_TRUE(ConfigFile::save(c, config));
    EXPECT_FALSE(std::filesystem::exists(ConfigFile::extrasPath(config))) << "nothing to keep, no file";

    c.defaultSite.extras.codePage = SiteCodePage::Big5;
    ASSERT_TRUE(ConfigFile::save(c, config));
    EXPECT_EQ(ReadFile(config), ConfigFile::serialize(c)) << "Config itself is as older versions write it";
    EXPECT_EQ(ReadFile(ConfigFile::extrasPath(config)), "codepage=big5\n");

    AppConfig back;
    (void)ConfigFile::load(back, config);
    EXPECT_EQ(back.defaultSite.extras.codePage, SiteCodePage::Big5);

    // A missing Config is made anew, and the extras beside it are kept.
    std::filesystem::remove(config);
    AppConfig fresh;
    (void)ConfigFile::load(fresh, config);
    EXPECT_TRUE(std::filesystem::exists(config));
    EXPECT_EQ(fresh.defaultSite.extras.codePage, SiteCodePage::Big5);

    // Back to GB: the file is rewritten empty rather than left saying Big5.
    fresh.defaultSite.extras.codePage = SiteCodePage::Gb;
    ASSERT_TRUE(ConfigFile::save(fresh, config));
    EXPECT_EQ(ReadFile(ConfigFile::extrasPath(config)), "");
}
