/*
 * Checks reading a browser's bookmark file into a tree of SiteEntry nodes and writing such a tree
 * back as HTML. Trees are compared as text: Read parses HTML into a fresh root and passes it to
 * Dump, which prints one line per entry. The tree holds its text in GBK and the file holds UTF-8,
 * and Dump converts so that the expected trees stay readable. The cases go from two sample exports
 * through round trips and name clean-up to input that must be refused without touching the
 * caller's tree.
 */
#include <gtest/gtest.h>

#include "core/CodePage.h"
#include "formats/BookmarkFile.h"

using namespace vetra;

namespace {

// One line per entry in UTF-8, indented by depth.
void Dump(const SiteEntry &f, std::string &out, int depth = 0)
{
    // The root itself is not printed, only what lies below it. In the output line() gives a kind
    // letter first, d for a folder and w for a page, then the name, and for a page a tab and the
    // address. An empty folder therefore still shows as a line.
    for (auto &c : f.children) {
        out += std::string(std::size_t(depth), ' ') + GbkToUtf8(c->line()) + "\n";
        if (c->isFolder()) Dump(*c, out, depth + 1);
    }
}
std::string Dump(const SiteEntry &f)
{
    std::string out;
    Dump(f, out);
    return out;
}

// Starts from an empty root on each call, so the result holds nothing but what the HTML brought
// in. Pass read to see the outcome and the counters too.
std::string Read(std::string_view html, BookmarkRead *read = nullptr)
{
    SiteEntry root(EntryKind::Folder, kWebFavoritesRoot);
    const BookmarkRead r = ReadBookmarkFile(html, root);
    if (read) *read = r;
    return Dump(root);
}

// As Firefox writes it: comment, icons, bookmarklets, its own place: queries, menu pages at the
// top level and the toolbar as a folder.
constexpr const char *kFirefoxExport = R"html(<!DOCTYPE NETSCAPE-Bookmark-file-1>
<!-- This is an automatically generated file.
     It will be read and overwritten.
     <DT><A HREF="http://commented.out/">DO NOT READ</A> -->
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<meta http-equiv="Content-Security-Policy"
      content="default-src 'self'; script-src 'none'; img-src data: *; object-src 'none'"></meta>
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks Menu</H1>

<DL><p>
    <DT><A HREF="https://www.newsmth.net/" ADD_DATE="1700000000" ICON="data:image/png;base64,iVBO>RK">水木社区</A>
    <DT><A HREF="javascript:alert(document.cookie)" ADD_DATE="1700000001">书签小工具</A>
    <DT><A HREF="place:sort=8&amp;maxResults=10">Recent Tags</A>
    <DT><H3 ADD_DATE="1700000002" LAST_MODIFIED="1700000003" PERSONAL_TOOLBAR_FOLDER="true">Bookmarks Toolbar</H3>
    <DL><p>
        <DT><A HREF="telnet://bbs.example.org:2323">Tom &amp; Jerry&#39;s &lt;BBS&gt; &#x4E2D;&#25991;</A>
        <DT><H3>Deep</H3>
        <DL><p>
            <DT><A HREF="ftp://ftp.example.org/pub">FTP</A>
            <DT><A HREF="file:///etc/passwd">local</A>
        </DL><p>
    </DL><p>
    <DT><A HREF="https://example.org/a?x=1&amp;y=2">Query</A>
    <DD>A description line, not a bookmark
</DL>
)html";

// As Chromium writes it: upper-case tags, the bar as a folder, an empty folder.
constexpr const char *kChromiumExport = R"html(<!DOCTYPE NETSCAPE-Bookmark-file-1>
<!-- This is an automatically generated file. -->
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks</H1>
<DL><p>
    <DT><H3 ADD_DATE="13350000000000000" LAST_MODIFIED="0" PERSONAL_TOOLBAR_FOLDER="true">书签栏</H3>
    <DL><p>
        <DT><A HREF="ssh://bbs@127.0.0.1" ADD_DATE="13350000000000000">SSH 登录</A>
        <DT><H3 ADD_DATE="0" LAST_MODIFIED="0">空文件夹</H3>
        <DL><p>
        </DL><p>
    </DL><p>
    <DT><A HREF="chrome://settings/">设置</A>
    <DT><A HREF=http://unquoted.example/ ADD_DATE=1>Unquoted</A>
</DL><p>
)html";

TEST(BookmarkFile, BrowserExportsReadIntoFoldersAndPages)
{
    // Only links count: folders are in neither number. In the first export the javascript:, place:
    // and file: links make 3 skipped, while the link inside the comment is not counted at all. In
    // the second, the chrome: link is the 1 skipped.
    struct Case {
        const char *name;
        const char *html;
        const char *tree;
        int pages, skipped;
    } cases[] = {
        {"firefox", kFirefoxExport,
         "w水木社区\thttps://www.newsmth.net/\n"
         "dBookmarks Toolbar\n"
         " wTom & Jerry's <BBS> 中文\ttelnet://bbs.example.org:2323\n"
         " dDeep\n"
         "  wFTP\tftp://ftp.example.org/pub\n"
         "wQuery\thttps://example.org/a?x=1&y=2\n",
         4, 3},
        {"chromium", kChromiumExport,
         "d书签栏\n"
         " wSSH 登录\tssh://bbs@127.0.0.1\n"
         " d空文件夹\n"
         "wUnquoted\thttp://unquoted.example/\n",
         2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BookmarkRead r;
        // The first export also holds a > inside a quoted icon attribute, which must not end the
        // tag, and numeric references in hex and decimal that become two Chinese characters. The
        // second has attribute values without quotes.
        EXPECT_EQ(Read(c.html, &r), c.tree);
        EXPECT_EQ(r.outcome, BookmarkRead::Read);
        EXPECT_EQ(r.pages, c.pages);
        EXPECT_EQ(r.skipped, c.skipped);
    }
}

TEST(BookmarkFile, WrittenFileReadsBackAsTheSameTree)
{
    SiteEntry root(EntryKind::Folder, kWebFavoritesRoot);
    // Quotes, ampersands and angle brackets stand in both the name and the address, so escaping is
    // tested in text and in attribute values.
    root.insert(std::make_unique<SiteEntry>(EntryKind::Web, Utf8ToGbk("新闻 & \"引号\" <b>\thttps://example.org/?a=1&b=<2>")));
    SiteEntry *folder = root.insert(std::make_unique<SiteEntry>(EntryKind::Folder, Utf8ToGbk("技术")));
    SiteEntry *inner = folder->insert(std::make_unique<SiteEntry>(EntryKind::Folder, "Inner"));
    inner->insert(std::make_unique<SiteEntry>(EntryKind::Web, "FTP\tftp://127.0.0.1/pub"));
    folder->insert(std::make_unique<SiteEntry>(EntryKind::Folder, Utf8ToGbk("空")));
    folder->insert(std::make_unique<SiteEntry>(EntryKind::Web, "Board\tbbs://127.0.0.1"));
    const std::string text = BookmarkFileText(root);
    EXPECT_EQ(text.rfind("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n", 0), 0u);
    EXPECT_NE(text.find("charset=UTF-8"), std::string::npos);

    BookmarkRead r;
    // Three pages at three levels come back, and the three folders, one of them empty, are left
    // out of the count.
    EXPECT_EQ(Read(text, &r), Dump(root));
    EXPECT_EQ(r.pages, 3);
    EXPECT_EQ(r.skipped, 0);
    // And the second generation is byte for byte the first.
    SiteEntry again(EntryKind::Folder, kWebFavoritesRoot);
    // Comparing the text catches what Dump can't show, such as an escape that grows with each
    // round of writing and reading.
    ASSERT_EQ(ReadBookmarkFile(text, again).outcome, BookmarkRead::Read);
    EXPECT_EQ(BookmarkFileText(again), text);
}

TEST(BookmarkFile, SitesAreWrittenAsTelnetAddresses)
{
    SiteEntry root(EntryKind::Folder, kBbsFavoritesRoot);
    root.insert(std::make_unique<SiteEntry>(EntryKind::Site, "Plain\t127.0.0.1"));
    root.insert(std::make_unique<SiteEntry>(EntryKind::Site, "Port\t127.0.0.1:2323"));
    EXPECT_EQ(Read(BookmarkFileText(root)), "wPlain\ttelnet://127.0.0.1\nwPort\ttelnet://127.0.0.1:2323\n");
}

TEST(BookmarkFile, NamesAreMadeFitForTheTreeFile)
{
    const std::string longName(300, 'n');
    // The name limit counts GBK bytes: the x takes one and a Chinese character two, against three
    // in UTF-8. With a limit of 10 the expected text would be the x and 9 / 2 = 4 characters, so
    // 12 UTF-8 bytes.
    const std::string longChinese = [] {
        std::string s = "x"; // one byte first, so a cut at the limit would split a character
        for (int i = 0; i < 150; ++i) s += "汉";
        return s;
    }();
    // A tab separates name from address in an entry, so one inside a name must go. Tab, CR, LF and
    // byte 1 each turn into one space, which leaves two spaces after "here", and the ends are
    // trimmed. An empty name takes the address. Unknown or unfinished references stay as typed. An
    // address over the limit drops the page.
    struct Case {
        std::string a, tree;
    } cases[] = {
        {"<A HREF=\"http://h/\">  tab\there\r\nand\x01 more  </A>", "wtab here  and  more\thttp://h/\n"},
        {"<A HREF=\"http://h/\"></A>", "whttp://h/\thttp://h/\n"},
        {"<A HREF=\"  http://h/  \">padded</A>", "wpadded\thttp://h/\n"},
        {"<A HREF=\"http://h/\">&#0;&#xD800;&#99999999;&bogus;&amp</A>", "w???&bogus;&amp\thttp://h/\n"}, // U+FFFD, which GBK lacks
        {"<A HREF=\"http://h/\">" + longName + "</A>", "w" + std::string(kBookmarkNameLimit, 'n') + "\thttp://h/\n"},
        {"<A HREF=\"http://h/\">" + longChinese + "</A>", "wx" + longChinese.substr(1, (kBookmarkNameLimit - 1) / 2 * 3) + "\thttp://h/\n"},
        {"<A NAME=\"anchor\">no address</A><A HREF=\"http://h/\">after</A>", "wafter\thttp://h/\n"},
        {"<A HREF=\"http://h/" + std::string(kBookmarkUrlLimit, 'u') + "\">too long</A>", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a.substr(0, 60));
        EXPECT_EQ(Read("<!DOCTYPE NETSCAPE-Bookmark-file-1><DL>" + c.a + "</DL>"), c.tree);
    }
}

TEST(BookmarkFile, HostileFilesAreRefusedWholeAndLeaveTheTreeAsItWas)
{
    // Opens depth folders, one inside the other, and closes none of them, which is also accepted
    // input. The page at the bottom shows whether the innermost folder was reached.
    auto nested = [](int depth) {
        std::string s = "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL>";
        for (int i = 0; i < depth; ++i) s += "<DT><H3>f</H3><DL>";
        s += "<DT><A HREF=\"http://h/\">p</A>";
        return s;
    };
    std::string lists = "<!DOCTYPE NETSCAPE-Bookmark-file-1>";
    // These lists have no folder heading, so a depth check that counted folders alone would let
    // them through.
    for (int i = 0; i < 20000; ++i) lists += "<DL>";
    std::string many = "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL>";
    // The <= makes one page more than the limit.
    for (std::size_t i = 0; i <= kBookmarkEntryLimit; ++i) many += "<DT><A HREF=\"http://h/\">p</A>";
    struct Case {
        const char *name;
        std::string html;
        BookmarkRead::Outcome outcome;
    } cases[] = {
        {"an ordinary page", "<html><body><a href=\"http://h/\">link</a></body></html>", BookmarkRead::NotBookmarks},
        {"empty", "", BookmarkRead::NotBookmarks},
        {"folders as deep as allowed", nested(kBookmarkDepthLimit), BookmarkRead::Read},
        {"one folder deeper", nested(kBookmarkDepthLimit + 1), BookmarkRead::TooDeep},
        {"lists without folders", lists, BookmarkRead::TooDeep},
        {"too many pages", many, BookmarkRead::TooMany},
        {"cut in a tag", "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><DT><A HREF=\"http://h/", BookmarkRead::Read},
        {"cut in a comment", "<!DOCTYPE NETSCAPE-Bookmark-file-1><!-- <DT><A HREF=\"http://h/\">p</A>", BookmarkRead::Read},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SiteEntry root(EntryKind::Folder, kWebFavoritesRoot);
        // The entry that is already there tells a refusal as a whole from a partial read: after a
        // refusal the tree must hold this line alone, with no pages counted.
        root.insert(std::make_unique<SiteEntry>(EntryKind::Web, "Mine\thttp://mine/"));
        const BookmarkRead r = ReadBookmarkFile(c.html, root);
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.outcome != BookmarkRead::Read) {
            EXPECT_EQ(Dump(root), "wMine\thttp://mine/\n");
            EXPECT_EQ(r.pages, 0);
        } else {
            // New entries go in behind the existing ones. A file cut off inside a tag or a comment
            // still counts as read, with whatever was complete by then.
            EXPECT_EQ(root.children.front()->text, "Mine\thttp://mine/");
        }
    }
    // The deepest allowed page is there, inside every folder.
    const std::string deep = Read(nested(kBookmarkDepthLimit));
    // Dump indents by one space per enclosing folder, so a page inside as many folders as allowed
    // has that many spaces before its w.
    EXPECT_NE(deep.find(std::string(std::size_t(kBookmarkDepthLimit), ' ') + "wp\thttp://h/\n"), std::string::npos);
}

} // namespace
