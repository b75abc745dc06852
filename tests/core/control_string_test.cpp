#include <gtest/gtest.h>

#include <string>

#include "core/ControlString.h"

using vetra::DecodeControlString;
using vetra::EncodeControlString;

namespace {

struct Case {
    const char *name;
    std::string in;
    std::string out;
};

const Case kDecodeCases[] = {
    {"cursor keys", "^[OA^[OB", "\x1bOA\x1bOB"},
    {"control letters", "^C^H^H", "\x03\x08\x08"},
    {"caret before at sign", std::string("a^@b"), std::string("a\0b", 3)},
    {"caret before underscore and brackets", "^_^[^]^\\", "\x1f\x1b\x1d\x1c"},
    {"double caret is a caret", "^^A", "^A"},
    {"caret swallows a lower-case letter", "^a!", "^!"},
    {"caret swallows a digit", "x^1y", "x^y"},
    {"caret at the end", "ab^", "ab^"},
    {"hex escape", "\\x7f", "\x7f"},
    {"hex escape, capitals", "\\X7F", "\x7f"},
    {"hex escape, mixed", "\\x1B[A", "\x1b[A"},
    {"non-digits are not rejected", "\\xzz", "S"}, // 35 * 16 + 35 = 595, modulo 256 is 'S'
    {"hex escape of zero stays in", std::string("\\x00z"), std::string("\0z", 2)},
    {"backslash before n is two characters", "a\\nb", "a\\nb"},
    {"backslash before a caret escape", "\\^M", "\\\r"},
    {"short hex escape at the end stands as it is", "a\\x7", "a\\x7"},
    {"bare backslash-x at the end", "\\x", "\\x"},
    {"backslash at the end", "q\\", "q\\"},
    {"trail byte 0x5E is not a caret", "\xbf^M", "\xbf^M"},
    {"trail byte 0x5C is not a backslash", "\x81\\x41", "\x81\\x41"},
    {"lead byte at the end alone", "ab\xd6", "ab\xd6"},
    {"DEL takes the next byte with it", "\x7f^M", "\x7f^M"},
    {"text ends at a zero byte", std::string("ab\0^M", 5), "ab"},
    {"empty", "", ""},
};

class DecodeTest : public testing::TestWithParam<Case> {};

TEST_P(DecodeTest, GivesTheBytes)
{
    EXPECT_EQ(DecodeControlString(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(ControlString, DecodeTest, testing::ValuesIn(kDecodeCases),
                         [](const auto &info) {
                             std::string n;
                             for (char c : std::string(info.param.name)) n += std::isalnum(uint8_t(c)) ? c : '_';
                             return n;
                         });

TEST(ControlStringEncode, ControlBytesBecomeCaretsAndDelBecomesHex)
{
    const Case cases[] = {
        {"escape sequence", "\x1b[", "^[["},
        {"zero", std::string("\0", 1), "^@"},
        {"record separator", "\x1e", "^^"},
        {"unit separator stays", "\x1f", "\x1f"},
        {"delete", "\x7f", "\\x7f"},
        {"printable and high bytes stay", "a^\\\xd6\xd0\xff", "a^\\\xd6\xd0\xff"},
        {"carriage return and line feed", "\r\n", "^M^J"},
    };
    for (const Case &c : cases) EXPECT_EQ(EncodeControlString(c.in), c.out) << c.name;
}

// Every byte the text form can hold survives a round trip. The two that cannot are a caret
// (it would take the next character) and 0x1E (its "^^" is a literal caret).
TEST(ControlStringRoundTrip, EveryByteButCaretAndRecordSeparator)
{
    for (int b = 0; b < 256; ++b) {
        if (b == '^' || b == 0x1E) continue;
        const std::string bytes(1, char(b));
        EXPECT_EQ(DecodeControlString(EncodeControlString(bytes)), bytes) << "byte " << b;
    }
    EXPECT_EQ(DecodeControlString(EncodeControlString("\x1e")), "^");
}

TEST(ControlStringRoundTrip, ChineseTextWithTrailBytesThatLookLikeEscapes)
{
    // 昢 is 0x95 0x5E and 乗 is 0x81 0x5C in GBK.
    const std::string text = "\x95^M\x81\\x41\xd6\xd0\x1b[A";
    EXPECT_EQ(DecodeControlString(EncodeControlString(text)), text);
    EXPECT_EQ(EncodeControlString(text), "\x95^M\x81\\x41\xd6\xd0^[[A");
}

} // namespace
