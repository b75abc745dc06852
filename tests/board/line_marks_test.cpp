// Lines picked out by a site's highlight and hidden-push words.
#include <gtest/gtest.h>

#include "board/LineMarks.h"
#include "core/CodePage.h"

using namespace vetra::board;

namespace {

std::u32string Row(const std::string &utf8) { return vetra::Utf8ToUnicode(utf8); }

TEST(LineMarks, HighlightAndHiddenPushLines)
{
    const LineMarker marker({"SYSOP", "三十頁", " "}, {"spam"});
    struct Case {
        const char *row;
        LineMark mark;
    };
    for (const Case &c : std::vector<Case>{
             {"   26 +   1/02 SYSOP        □ [心得] 長文章", LineMark::Highlight},
             {"作者  sysop (站長)", LineMark::Highlight}, // ids match in any case
             {"□ [心得] 三十頁的長文章", LineMark::Highlight},
             {"推 guest: spam spam              01/02 10:00", LineMark::Hidden},
             {"噓 Bad_1: SPAM", LineMark::Hidden},
             {"→ guest: more spam", LineMark::Hidden},
             {"推 SYSOP: nice", LineMark::Highlight},          // a push line without a hidden word
             {"this article is about spam", LineMark::None},    // not a push line
             {"推文: spam", LineMark::None},                    // "推" without an id
             {"推 : spam", LineMark::None},
             {"", LineMark::None},
             {"   ", LineMark::None}, // a blank word never matches
         })
        EXPECT_EQ(int(marker.Mark(Row(c.row))), int(c.mark)) << c.row;

    // Second halves of wide characters in the row do not break a word.
    std::u32string cells;
    for (char32_t ch : Row("三十頁")) cells += std::u32string{ch, char32_t(0)};
    EXPECT_EQ(marker.Mark(cells), LineMark::Highlight);

    EXPECT_TRUE(LineMarker({}, {}).empty());
    EXPECT_TRUE(LineMarker({"", "  "}, {}).empty());
    EXPECT_EQ(LineMarker({}, {}).Mark(Row("SYSOP")), LineMark::None);
}

} // namespace
