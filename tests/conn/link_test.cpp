#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conn/Link.h"
#include "formats/AppConfig.h"
#include "platform/Platform.h"

using namespace vetra;

namespace {

std::string Found(const std::string &line, const std::optional<LinkSpan> &span)
{
    return span ? line.substr(size_t(span->start), size_t(span->length)) : "<none>";
}

struct LineCase {
    const char *name;
    std::string line;
    std::string link; // "<none>" when no link is found
};

void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }

class FindLinkTest : public testing::TestWithParam<LineCase> {};

TEST_P(FindLinkTest, FirstLinkOfLine)
{
    const LineCase &c = GetParam();
    EXPECT_EQ(Found(c.line, FindLink(DefaultLinkHandlers(), c.line)), c.link);
    const auto *chars = reinterpret_cast<const uint8_t *>(c.line.data());
    EXPECT_EQ(LineHasLink(DefaultLinkHandlers(), chars, int(c.line.size())), c.link != "<none>");
}

INSTANTIATE_TEST_SUITE_P(Lines, FindLinkTest, testing::Values(
    LineCase{"UrlEndsBeforeSpace", "see http://bbs.example.org/a/b.php?x=1&y=%20 and more",
             "http://bbs.example.org/a/b.php?x=1&y=%20"},
    LineCase{"ConfiguredSchemeInsideLongerRun", "xhttp://a.example/c", "http://a.example/c"},
    LineCase{"UnknownSchemeStartsAtRun", "try foo+bar.1://x.y/z now", "foo+bar.1://x.y/z"},
    LineCase{"SchemeWithoutCase", "HTTPS://A.EXAMPLE/", "HTTPS://A.EXAMPLE/"},
    LineCase{"Mail", "mail joe.b_1@mail.example.com ok", "joe.b_1@mail.example.com"},
    LineCase{"MailEndingInDotRejected", "mail joe@example.com. end", "<none>"},
    LineCase{"MailWithoutDotRejected", "mail joe@localhost end", "<none>"},
    LineCase{"MailNeedsLocalPart", "at @example.com", "<none>"},
    LineCase{"RejectedMailThenGoodOne", "a@b c@d.e", "c@d.e"},
    LineCase{"MailBeforeUrl", "joe@example.com http://a.example", "joe@example.com"},
    LineCase{"UrlBeforeMail", "http://a.example joe@example.com", "http://a.example"},
    LineCase{"DoubleByteBeforeScheme", "\xd6\xd0\xce\xc4http://a.example/", "http://a.example/"},
    // The trail byte 0x61 is an ASCII letter; it belongs to the Chinese character, not the address.
    LineCase{"TrailByteNotPartOfMail", "\x81" "ax@ex.com", "x@ex.com"},
    LineCase{"TrailByteNotPartOfScheme", "\x81" "ed2k://x", "d2k://x"},
    LineCase{"ColonSlashSlashOnlyAtEnd", "go http://", "http://"},
    LineCase{"HalfSeparatorAtEnd", "go http:/", "<none>"},
    LineCase{"MailAtVeryEnd", "x@y.z", "x@y.z"},
    LineCase{"LeadByteAtEnd", "abc\xb0", "<none>"},
    LineCase{"LeadByteBeforeEndOfUrl", "http://a.b\xb0", "http://a.b"},
    LineCase{"TextStopsAtZero", std::string("ab\0http://x.y", 13), "<none>"},
    LineCase{"Empty", "", "<none>"}),
    [](const testing::TestParamInfo<LineCase> &i) { return i.param.name; });

TEST(FindLinks, EveryLinkOfALineInOrder)
{
    const std::string line = "http://a.b and x@y.z and ftp://c.d/e \xb0\xa1 ed2k://|file|";
    const auto *chars = reinterpret_cast<const uint8_t *>(line.data());
    std::vector<LinkSpan> spans = FindLinks(DefaultLinkHandlers(), chars, int(line.size()));
    std::vector<std::string> texts;
    for (const LinkSpan &s : spans) texts.push_back(line.substr(size_t(s.start), size_t(s.length)));
    EXPECT_EQ(texts, (std::vector<std::string>{"http://a.b", "x@y.z", "ftp://c.d/e", "ed2k://|file|"}));
}

TEST(FindLinks, LengthBoundsTheLine)
{
    // A screen line without a terminator in reach: only `len` bytes are looked at.
    const std::string line = "x http://abc.de/fgh";
    const auto *chars = reinterpret_cast<const uint8_t *>(line.data());
    std::vector<LinkSpan> spans = FindLinks(DefaultLinkHandlers(), chars, 12);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0], (LinkSpan{2, 10}));
    EXPECT_TRUE(FindLinks(DefaultLinkHandlers(), nullptr, 5).empty());
    EXPECT_FALSE(LineHasLink(DefaultLinkHandlers(), chars, 0));
}

TEST(FindLink, EmptySchemeRowMatchesNothing)
{
    std::vector<LinkKind> kinds = {{"", "", 0}, {"http", "", 0}};
    EXPECT_EQ(Found("xyz://a", FindLink(kinds, "xyz://a")), "xyz://a");
}

TEST(KindOf, SchemePrefixAndMail)
{
    const std::vector<LinkKind> defaults = DefaultLinkHandlers();
    const std::vector<LinkKind> noMail = {{"https", "", 0}, {"http", "", 0}};
    struct Case {
        const std::vector<LinkKind> *kinds;
        const char *link;
        int kind;
    } cases[] = {
        {&defaults, "http://x", 0},   {&defaults, "HTTPS://x", 1},  {&defaults, "ed2k://|f|", 4},
        {&defaults, "telnet://h", 5}, {&defaults, "x@y.z", 7},      {&defaults, "foo://x", -1},
        {&defaults, "plain text", -1},
        // A longer scheme with the same first letters comes first in this list.
        {&noMail, "http://x", 0},     {&noMail, "x@y.z", -1},
    };
    for (const Case &c : cases) EXPECT_EQ(KindOf(*c.kinds, c.link), c.kind) << c.link;
    EXPECT_EQ(MailKindIndex(defaults), 7);
    EXPECT_EQ(MailKindIndex(noMail), -1);
}

struct Opened {
    std::string how, target, argument;
    bool flag = false;
    bool operator==(const Opened &) const = default;
};

class RecordingOpener : public LinkOpener {
public:
    std::vector<Opened> calls;
    void OpenAddress(const std::string &a) override { calls.push_back({"bbs", a, "", false}); }
    void OpenWebTab(const std::string &u, bool s) override { calls.push_back({"web", u, "", s}); }
    bool SystemOpen(const std::string &t, const std::string &a, bool m) override
    {
        calls.push_back({"system", t, a, m});
        return true;
    }
};

TEST(OpenLink, ChoosesTabOrProgram)
{
    std::vector<LinkKind> kinds = DefaultLinkHandlers();
    kinds[1].program = "/opt/browser";  // https
    kinds[5].program = "/usr/bin/xterm"; // telnet: still a BBS tab
    struct Case {
        const char *link;
        bool jump;
        Opened expected;
    } cases[] = {
        {"ftp://files.example/a", true, {"web", "ftp://files.example/a", "", true}},
        {"http://a.example", false, {"web", "http://a.example", "", false}},
        {"foo://x", false, {"web", "foo://x", "", false}},
        {"joe@example.com", false, {"system", "mailto:joe@example.com", "", false}},
        {"https://a.example/?q=1;rm", true, {"system", "/opt/browser", "https://a.example/?q=1;rm", true}},
        {"TELNET://bbs.example:23", false, {"bbs", "TELNET://bbs.example:23", "", false}},
    };
    for (const Case &c : cases) {
        RecordingOpener opener;
        OpenLink(kinds, c.link, c.jump, opener);
        ASSERT_EQ(opener.calls.size(), 1u) << c.link;
        EXPECT_EQ(opener.calls[0], c.expected) << c.link;
    }
}

class RecordingShell : public Shell {
public:
    std::vector<std::pair<std::string, std::string>> calls;
    bool OpenUrl(const std::string &url) override
    {
        calls.push_back({url, "<open>"});
        return true;
    }
    bool StartProgram(const std::string &p, const std::string &a) override
    {
        calls.push_back({p, a});
        return true;
    }
};

class TabsOnlyOpener : public LinkOpener {
public:
    using LinkOpener::LinkOpener;
    void OpenAddress(const std::string &) override {}
    void OpenWebTab(const std::string &, bool) override {}
};

TEST(OpenLink, DesktopOpenGetsTheLinkAsOneArgument)
{
    RecordingShell shell;
    std::vector<LinkKind> kinds = DefaultLinkHandlers();
    kinds[2].program = "/usr/bin/player";
    TabsOnlyOpener opener(&shell);
    OpenLink(kinds, "mms://media.example/a b'$(x)", false, opener);
    OpenLink(kinds, "joe@example.com", false, opener);
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[0], (std::pair<std::string, std::string>{"/usr/bin/player", "mms://media.example/a b'$(x)"}));
    EXPECT_EQ(shell.calls[1], (std::pair<std::string, std::string>{"mailto:joe@example.com", "<open>"}));
}

} // namespace
