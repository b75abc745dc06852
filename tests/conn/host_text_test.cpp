// A keyboard-interactive prompt is the host's text shown in a dialog of ours: kept as the host
// wrote it where it is fair text, mended or cut where it is not.
#include <gtest/gtest.h>

#include <string>

#include "conn/HostText.h"

using namespace vetra;

TEST(HostText, PromptsAreMadeFitForADialog)
{
    const struct {
        std::string raw, shown;
    } cases[] = {
        {"Password: ", "Password: "},
        {"\xE5\xAF\x86\xE7\xA0\x81\xEF\xBC\x9A", "\xE5\xAF\x86\xE7\xA0\x81\xEF\xBC\x9A"}, // 密码：
        {"one\r\ntwo\rthree\nfour\tx", "one\ntwo\nthree\nfour\tx"},
        {"\x1b[2J\x1b]0;title\x07" "Code:", "[2J]0;titleCode:"},       // escapes lose their ESC and BEL
        {"a\xFFz", "a\xEF\xBF\xBDz"},                                 // not UTF-8
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                     // an overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},     // a surrogate
        {"\xC2\x9B" "31m", "\xEF\xBF\xBD\xEF\xBF\xBD" "31m"},         // a C1 CSI
        {"\xE5\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                     // cut inside a character
        {std::string(13, '\n'), std::string(11, '\n') + "\xE2\x80\xA6"},
        {std::string(2000, 'x'), std::string(kPromptBytesMax, 'x') + "\xE2\x80\xA6"},
    };
    for (const auto &c : cases) EXPECT_EQ(PromptForDialog(c.raw), c.shown) << c.raw;
    // a character is never cut in two at the length bound
    const std::string wide = std::string(kPromptBytesMax - 1, 'x') + "\xE5\xAF\x86";
    EXPECT_EQ(PromptForDialog(wide), std::string(kPromptBytesMax - 1, 'x') + "\xE2\x80\xA6");
}
