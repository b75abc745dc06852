// A whole article gathered from pagers that behave as the boards' do: each shows a page of the
// article above its footer and answers End, Home and PgDn. Whatever the pager, the article comes
// out once, in order, and the reader is brought back to its page.
#include <gtest/gtest.h>

#include "board/WholeArticle.h"
#include "core/CharAttr.h"
#include "support/TextScreen.h"

using namespace vetra::board;

namespace {

enum class Footer { SmallPager, Numbered, Firebird };

// A pager over `lines` lines: shows 23 lines above the footer, moves 22 a page, and its last page
// holds the last 23 lines. PgDn on the last page opens the next article, as the small pager does.
struct Pager {
    std::vector<std::string> lines;
    Footer footer;
    int top = 0;
    bool nextArticle = false;
    static constexpr int kShown = 23, kStep = 22;

    int lastTop() const { return std::max(0, int(lines.size()) - kShown); }
    void Key(const std::string &keys)
    {
        for (size_t i = 0; i < keys.size();) {
            if (keys.compare(i, 3, kKeyDown) == 0) { // a line on
                top = std::min(top + 1, lastTop());
                i += 3;
                continue;
            }
            const std::string k = keys.substr(i, 4);
            if (k == std::string(kKeyEnd)) top = lastTop();
            else if (k == std::string(kKeyHome)) top = 0;
            else if (k == std::string(kKeyPageDown)) {
                if (top == lastTop()) nextArticle = true;
                top = std::min(top + kStep, lastTop());
            } else {
                ADD_FAILURE() << "unexpected key";
            }
            i += 4;
        }
    }
    ArticlePage Page() const
    {
        std::vector<std::string> rows;
        for (int r = 0; r < kShown; ++r)
            rows.push_back(nextArticle ? "another article" : top + r < int(lines.size()) ? lines[size_t(top + r)] : "");
        const int to = std::min(top + kShown, int(lines.size()));
        const int percent = to * 100 / int(lines.size());
        char footer[160];
        switch (this->footer) {
        case Footer::SmallPager:
            std::snprintf(footer, sizeof footer, "  瀏覽 P.%d   (→↓[PgUp][PgDn][Home][End])游標移動   (←/q)結束", 1 + top / kStep);
            break;
        case Footer::Numbered:
            std::snprintf(footer, sizeof footer, "  瀏覽 第 %d/%d 頁 (%3d%%)  目前顯示: 第 %02d~%02d 行", 1 + top / kStep,
                          1 + lastTop() / kStep, percent, top + 1, to);
            break;
        case Footer::Firebird:
            std::snprintf(footer, sizeof footer, "下面还有喔(%d%%) 第(%d-%d)行 | l 上篇", percent, top + 1, to);
            break;
        }
        rows.push_back(footer);
        const ScreenRows screen = TextScreen(rows, 23);
        const BoardScreen board = RecognizeBoardScreen(screen);
        ArticlePage page;
        page.reader = board.kind == ScreenKind::Reader;
        page.position = board.reader;
        for (int r = 0; r < board.footerRow; ++r) page.lines.push_back({screen.rows[size_t(r)], {}, {}});
        return page;
    }
};

// Runs a whole gathering against the pager: false when it did not end.
bool Gather(Pager &pager, WholeArticle &article)
{
    pager.Key(article.Start(pager.Page()));
    for (int step = 0; step < 2000; ++step) {
        std::string keys;
        const WholeArticle::Status status = article.Next(pager.Page(), keys);
        if (status != WholeArticle::Status::Continue) {
            pager.Key(article.ReturnKeys());
            return status == WholeArticle::Status::Done;
        }
        pager.Key(keys);
    }
    return false;
}

std::string Expected(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &l : lines) out += l + "\n";
    return out;
}

TEST(WholeArticle, EveryPagerGivesTheArticleOnceInOrderAndReturns)
{
    std::vector<std::string> long660, repeats, one;
    for (int i = 1; i <= 660; ++i) long660.push_back("第 " + std::to_string(i) + " 行：長文章測試");
    // Runs of the same line across page ends: only the numbered footers can tell them apart.
    for (int i = 0; i < 100; ++i) repeats.push_back(i % 30 < 25 ? "" : "段落 " + std::to_string(i));
    for (int i = 0; i < 5; ++i) one.push_back("短文 " + std::to_string(i));

    struct Case {
        const char *name;
        const std::vector<std::string> &lines;
        Footer footer;
        int startTop;
    };
    for (const Case &c : std::vector<Case>{{"small pager, 30 pages", long660, Footer::SmallPager, 88},
                                           {"numbered, 30 pages", long660, Footer::Numbered, 0},
                                           {"numbered, started between pages", long660, Footer::Numbered, 30},
                                           {"firebird, 30 pages", long660, Footer::Firebird, 637},
                                           {"numbered, repeated lines", repeats, Footer::Numbered, 22},
                                           {"firebird, repeated lines", repeats, Footer::Firebird, 44},
                                           {"one page", one, Footer::SmallPager, 0}}) {
        Pager pager{c.lines, c.footer, c.startTop};
        WholeArticle article;
        ASSERT_TRUE(Gather(pager, article)) << c.name;
        EXPECT_FALSE(pager.nextArticle) << c.name << ": paged past the end";
        EXPECT_FALSE(article.truncated());
        // Lines shown past a short article's end are the page's blank rows.
        std::string text = ArticleText(article.lines(), 80, false);
        if (c.lines.size() < size_t(Pager::kShown)) text.resize(Expected(c.lines).size());
        EXPECT_EQ(text, Expected(c.lines)) << c.name;
        EXPECT_EQ(pager.top, c.startTop) << c.name << ": back where the reader was";
    }
}

TEST(WholeArticle, StopsAtThePageLimitAndWhenTheReaderIsLeft)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 660; ++i) lines.push_back("line " + std::to_string(i));
    Pager pager{lines, Footer::Numbered};
    WholeArticle limited(3);
    ASSERT_TRUE(Gather(pager, limited));
    EXPECT_TRUE(limited.truncated());
    EXPECT_EQ(limited.pages(), 3);
    EXPECT_EQ(limited.lines().size(), 23u + 22u + 22u);

    WholeArticle left;
    Pager other{lines, Footer::Numbered};
    other.Key(left.Start(other.Page()));
    std::string keys;
    ArticlePage notReader = other.Page();
    notReader.reader = false;
    EXPECT_EQ(left.Next(notReader, keys), WholeArticle::Status::Failed);
    EXPECT_NE(left.failure(), nullptr);
    EXPECT_EQ(keys, "");
}

TEST(WholeArticle, APagerThatStandsStillEndsTheGathering)
{
    // A board that does not move on PgDn: the page that comes back unchanged ends it, rather
    // than asking for it five hundred times.
    std::vector<std::string> lines;
    for (int i = 1; i <= 50; ++i) lines.push_back("l" + std::to_string(i));
    Pager pager{lines, Footer::SmallPager};
    WholeArticle article;
    pager.Key(article.Start(pager.Page()));
    std::string keys;
    int asked = 0;
    WholeArticle::Status s = WholeArticle::Status::Continue;
    while (s == WholeArticle::Status::Continue && asked < 20) {
        if (keys != std::string(kKeyPageDown)) pager.Key(keys);
        else ++asked;
        s = article.Next(pager.Page(), keys);
    }
    EXPECT_EQ(s, WholeArticle::Status::Done);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(article.pages(), 1);
}

TEST(WholeArticle, TextAnsiAndHtmlForms)
{
    auto line = [](const std::string &utf8, std::string bytes, vetra::CharAttr attr) {
        ArticleLine l{TextScreen({utf8}, 0, 0, 1, 10).rows[0], bytes, std::string(bytes.size(), char(attr))};
        return l;
    };
    // A row filled to the edge goes on in the next one when asked.
    const std::vector<ArticleLine> lines = {line("0123456789", "0123456789", 7), line("ab <&>", "ab <&>    ", 0x1F),
                                            line("c", "c         ", 7)};
    EXPECT_EQ(ArticleText(lines, 10, false), "0123456789\nab <&>\nc\n");
    EXPECT_EQ(ArticleText(lines, 10, true), "0123456789ab <&>\nc\n");
    const std::string ansi = ArticleAnsi(lines, 10);
    EXPECT_NE(ansi.find("0123456789"), std::string::npos);
    EXPECT_NE(ansi.find("\x1b[1;41mab <&>"), std::string::npos) << ansi; // bright on red
    const std::string html = ArticleHtml(lines, "T<1>");
    EXPECT_NE(html.find("<title>T&lt;1&gt;</title>"), std::string::npos);
    EXPECT_NE(html.find("ab &lt;&amp;&gt;"), std::string::npos);
    EXPECT_NE(html.find("class=\"f15 b1\""), std::string::npos);
}

} // namespace
