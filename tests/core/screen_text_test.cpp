/*
 * Pins the conversions between Unicode, UTF-8 and the two screen forms, GB and Big5, in which a
 * character takes either one byte or a lead and a trail byte. Expected codes are spelled out byte
 * by byte, and the streaming UTF-8 converter is run over whole and split inputs. The round trip
 * and the encoder sweep use DecodePair as their judge, so a mistake in pair decoding can show up
 * in them too. Character width ties the last two tests together: it decides how many cells a
 * character missing from the screen form leaves behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CodePage.h"
#include "core/ScreenText.h"
#include "core/DataFile.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

using namespace vetra;

namespace {

std::string Bytes(std::initializer_list<int> b)
{
    std::string s;
    // The list holds ints so that letters and values such as 0xAF can be mixed; the cast keeps the
    // low byte even where char is signed.
    for (int x : b) s += char(x);
    return s;
}

// Finish has to follow the last Feed: input that stops inside a sequence, such as a lone 0xE7,
// must still yield its "?".
std::string Transcode(ScreenForm form, const std::string &utf8)
{
    Utf8ToScreen t(form);
    std::string out;
    t.Feed(reinterpret_cast<const uint8_t *>(utf8.data()), utf8.size(), out);
    t.Finish(out);
    return out;
}

std::string ReadFile(const std::string &path)
{
    std::string s;
    (void)ReadWholeFile(path, 4 * kMiB, s);
    return s;
}

} // namespace

// The compiled-in tables are what their generator makes of the mapping in data/big5-uao.
TEST(ScreenText, Big5TablesMatchTheGenerator)
{
    TempDir out;
    const std::string made = out.file("Big5UaoData.cpp");
    ASSERT_EQ(RunProgram({"python3", VETRA_SOURCE_DIR "/tools/gen_big5_uao.py", VETRA_SOURCE_DIR "/data/big5-uao", made}), 0);
    const std::string shipped = ReadFile(VETRA_BINARY_DIR "/generated/Big5UaoData.cpp");
    // Two failed reads would compare equal as empty strings, so the shipped file must be shown to
    // have content first.
    EXPECT_FALSE(shipped.empty());
    // Compared inside EXPECT_TRUE, a mismatch reports just false instead of printing both
    // generated sources.
    EXPECT_TRUE(ReadFile(made) == shipped);
}

TEST(ScreenText, Big5UaoDecodesWhatPlainBig5Lacks)
{
    struct Case {
        int lead, trail;
        char32_t ch;
    } cases[] = {
        {0xA4, 0x40, U'一'},
        {0xA1, 0x45, U'‧'}, // no GB character: must not become U+FFFD
        {0xA1, 0x5A, U'╴'},
        {0xC6, 0xE7, U'ぁ'}, // UAO kana; GB would read these bytes as 歧
        {0xC7, 0xEF, U'ン'},
        {0x95, 0x4A, U'堃'}, // UAO lead bytes 0x81-0xA0
        {0x95, 0xBA, U'碁'},
        {0xF9, 0xD6, U'碁'}, // its second code
        {0xA1, 0xBC, U'□'},
        {0xA1, 0x30, kReplacementChar}, // trail below the table
        {0xA3, 0xFF, kReplacementChar},
        {0x80, 0x40, kReplacementChar},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecodePair(ScreenForm::Big5, uint8_t(c.lead), uint8_t(c.trail)), c.ch) << std::hex << c.lead << c.trail;
    EXPECT_EQ(DecodePair(ScreenForm::Gb, 0xC6, 0xE7), U'歧') << "the same bytes in GB";
    EXPECT_EQ(DecodeSingle(ScreenForm::Big5, 'A'), U'A');
    EXPECT_EQ(DecodeSingle(ScreenForm::Big5, 0x80), kReplacementChar);
}

TEST(ScreenText, EveryBig5CodeEncodesBackToItsCharacter)
{
    // The sweep tries 126 leads by 191 trails, 24066 pairs, of which 19782 decode; the rest give
    // the replacement character and are skipped.
    int codes = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const char32_t ch = DecodePair(ScreenForm::Big5, uint8_t(lead), uint8_t(trail));
            if (ch == kReplacementChar) continue;
            ++codes;
            // The character is compared after the round trip, not the code. The pair 95 BA decodes
            // to 碁, which encodes to F9D6, a different code that decodes to 碁 again.
            const uint16_t code = ScreenCodeOf(ScreenForm::Big5, ch);
            // 0x8140 is the lowest lead joined to the lowest trail of the sweep, so this also
            // catches a zero result before it is split into bytes.
            ASSERT_GE(code, 0x8140) << std::hex << lead << trail;
            ASSERT_EQ(DecodePair(ScreenForm::Big5, uint8_t(code >> 8), uint8_t(code)), ch) << std::hex << lead << trail;
        }
    EXPECT_EQ(codes, 19782) << "every code of the mapping";
    // Where a character has two codes, the mapping's own choice is sent.
    EXPECT_EQ(ScreenCodeOf(ScreenForm::Big5, U'碁'), 0xF9D6);
}

TEST(ScreenText, EncodingSendsSquaresNeverRawBytes)
{
    struct Case {
        ScreenForm form;
        std::u32string text;
        std::string bytes;
    } cases[] = {
        {ScreenForm::Big5, U"😀", Bytes({0xA1, 0xBC})},
        {ScreenForm::Gb, U"😀", Bytes({0xA1, 0xF5})},
        {ScreenForm::Big5, U"a站b", Bytes({'a', 0xAF, 0xB8, 'b'})},
        {ScreenForm::Gb, U"站", Bytes({0xD5, 0xBE})},
        {ScreenForm::Big5, U"ぁ堃", Bytes({0xC6, 0xE7, 0x95, 0x4A})},
        {ScreenForm::Gb, U"ぁ", Bytes({0xA4, 0xA1})},
        {ScreenForm::Gb, U"▐", Bytes({0xA1, 0xF5})}, // GBK lacks some block characters
        {ScreenForm::Gb, U"€", Bytes({0xA1, 0xF5})}, // GBK's lone 0x80 would pair with what follows
        {ScreenForm::Big5, U"\x1B[m", "\x1B[m"},
    };
    for (const Case &c : cases) EXPECT_EQ(EncodeForScreen(c.form, c.text), c.bytes);
    // A UTF-8 host gets the emoji itself, three bytes for 站 and four for 😀, with no square put in
    // its place.
    EXPECT_EQ(EncodeForHost(SiteCodePage::Utf8Big5, U"站😀"), "\xE7\xAB\x99\xF0\x9F\x98\x80");
    EXPECT_EQ(EncodeForHost(SiteCodePage::Big5, U"站"), Bytes({0xAF, 0xB8}));

    // No character of the BMP or beyond gives a 0xFF byte, half a code, or a code that does not
    // decode.
    for (ScreenForm form : {ScreenForm::Gb, ScreenForm::Big5})
        for (char32_t c = 0x80; c < 0x20000; c += (c < 0x10000 ? 1 : 97)) {
            // Surrogates are not characters, so they are left out. The sweep takes each other BMP
            // value from 0x80 and, to stay short, each 97th value above it.
            if (c >= 0xD800 && c <= 0xDFFF) continue;
            const std::string b = EncodeForScreen(form, std::u32string(1, c));
            ASSERT_EQ(b.size(), 2u) << std::hex << unsigned(c);
            ASSERT_NE(uint8_t(b[0]), 0xFF);
            ASSERT_NE(uint8_t(b[1]), 0xFF);
            // The pair need not decode to c itself, because a character the form lacks is sent as
            // a square; it only has to be a real code.
            ASSERT_NE(DecodePair(form, uint8_t(b[0]), uint8_t(b[1])), kReplacementChar) << std::hex << unsigned(c);
        }
}

TEST(ScreenText, RowDecoderPairsByTheOneRule)
{
    // a 站 (Big5) ‧ then a lead byte alone in the last cell.
    const std::string row = Bytes({'a', 0xAF, 0xB8, 0xA1, 0x45, ' ', 0xA4});
    const auto *cells = reinterpret_cast<const uint8_t *>(row.data());
    // One entry per byte is enough room, since a character fills at least one cell; here seven
    // bytes give five characters.
    std::vector<CellChar> out(row.size());
    const int n = DecodeCells(ScreenForm::Big5, cells, int(row.size()), out.data());
    // Stops the test on a wrong count, as the loop below reads that many entries.
    ASSERT_EQ(n, 5);
    const CellChar want[] = {{0, 1, U'a'}, {1, 2, U'站'}, {3, 2, U'‧'}, {5, 1, U' '}, {6, 1, kReplacementChar}};
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(out[size_t(i)].col, want[i].col);
        EXPECT_EQ(out[size_t(i)].width, want[i].width);
        EXPECT_EQ(out[size_t(i)].ch, want[i].ch) << i;
    }
    // The same bytes as GB: the same pairs, other characters.
    ASSERT_EQ(DecodeCells(ScreenForm::Gb, cells, int(row.size()), out.data()), 5);
    EXPECT_EQ(out[1].ch, DecodeGbkPair(0xAF, 0xB8));

    // Whether a cell is a lead depends on the cells before it. 0xB8 in column 2 lies in the lead
    // range, but 0xAF has already taken it as its trail. The final 0xA4 counts as a lead although
    // nothing follows it.
    const bool leads[] = {false, true, false, true, false, false, true};
    for (int c = 0; c < int(row.size()); ++c) EXPECT_EQ(IsPairLeadAt(cells, int(row.size()), c), leads[c]) << c;
    // Pairing is not simply a test of the high bit: 0x00 and 0x7F begin a pair as well, while 0x7E
    // does not.
    EXPECT_TRUE(BeginsPair(0x00));
    EXPECT_TRUE(BeginsPair(0x7F));
    EXPECT_FALSE(BeginsPair(0x7E));
}

TEST(ScreenText, TextDecodingKeepsAsciiAfterAStrayLead)
{
    EXPECT_EQ(ScreenToUnicode(ScreenForm::Big5, Bytes({0xAF, 0xB8, 0xAA, 0xF8, 0xB4, 0xFA, 0xB8, 0xD5})), U"站長測試");
    // '1' is 0x31, below the lowest trail 0x40, so the lead before it becomes U+FFFD alone and the
    // digit survives. The last lead has no partner and becomes U+FFFD too.
    EXPECT_EQ(ScreenToUnicode(ScreenForm::Big5, Bytes({0xA4, '1', 0xA4})), U"\uFFFD1\uFFFD");
    EXPECT_EQ(ScreenToUnicode(ScreenForm::Big5, Bytes({0xA4, 'A'})), U"乙") << "ASCII letters are Big5 trail bytes";
    EXPECT_EQ(ScreenToUtf8(ScreenForm::Big5, Bytes({0xC6, 0xE7})), "ぁ");
    EXPECT_EQ(ScreenToUtf8(ScreenForm::Gb, Bytes({0xD5, 0xBE})), "站");
}

TEST(ScreenText, BoardWidths)
{
    struct Case {
        char32_t ch;
        int width;
    } cases[] = {
        {U'a', 1}, {U'\x1B', 1}, {U'é', 2} /* ambiguous */, {U'─', 2}, {U'※', 2}, {U'α', 2},
        {U'站', 2}, {U'ぁ', 2}, {U'😀', 2}, {U'Ａ', 2}, {U'ｱ', 1} /* halfwidth */, {U'Ā', 1}, {U'ŀ', 2}, {U'▐', 1}, {U'▒', 2},
    };
    // These widths explain the substitutes in the next test: ▒ is 2 wide and becomes a two-byte
    // square in GB, while ▐ and Ā are 1 wide and become a single "?".
    for (const Case &c : cases) EXPECT_EQ(BoardWidth(c.ch), c.width) << std::hex << unsigned(c.ch);
}

TEST(ScreenText, Utf8HostsBecomeTheScreenForm)
{
    // In the cut-short case the literal is written in two parts because A is a hex digit and would
    // otherwise be read into the escape before it.
    struct Case {
        ScreenForm form;
        std::string utf8, screen;
    } cases[] = {
        {ScreenForm::Big5, "a站‧╴ぁ堃碁", Bytes({'a', 0xAF, 0xB8, 0xA1, 0x45, 0xA1, 0x5A, 0xC6, 0xE7, 0x95, 0x4A, 0xF9, 0xD6})},
        {ScreenForm::Gb, "站ぁ", Bytes({0xD5, 0xBE, 0xA4, 0xA1})},
        {ScreenForm::Gb, "▒😀x", Bytes({0xA1, 0xF5, 0xA1, 0xF5, 'x'})}, // wide, lacking: □ in two cells
        {ScreenForm::Gb, "▐░", "??"},                                    // narrow, lacking: ? in one
        {ScreenForm::Big5, "😀", Bytes({0xA1, 0xBC})},
        {ScreenForm::Big5, "Ā", "?"},
        {ScreenForm::Big5, "\xE7\xAB" "A", "??A"},    // cut short: a ? per byte, and A stays
        {ScreenForm::Big5, "\xC0\x80", "??"},         // overlong
        {ScreenForm::Big5, "\xED\xA0\x80", "???"},    // a surrogate
        {ScreenForm::Big5, "\xF4\x90\x80\x80", "????"}, // beyond U+10FFFF
        {ScreenForm::Big5, "\x80\xBF\xFF\xFE", "????"},
        {ScreenForm::Big5, "\x1B[1;31m", "\x1B[1;31m"},
        {ScreenForm::Big5, "\xE7", "?"}, // left open at the end
    };
    for (const Case &c : cases) EXPECT_EQ(Transcode(c.form, c.utf8), c.screen) << c.utf8;

    // Split anywhere across receives, the same bytes come out.
    const std::string text = "ab站\xE7\xAB" "x😀‧╴ asciiasciiascii ぁ堃";
    const std::string whole = Transcode(ScreenForm::Big5, text);
    // The first cut visits each byte offset, both ends included, so it also falls inside the three
    // bytes of 站 and the four of 😀. The second starts at the first and moves by 3, so the middle
    // piece may be empty.
    for (std::size_t cut1 = 0; cut1 <= text.size(); ++cut1)
        for (std::size_t cut2 = cut1; cut2 <= text.size(); cut2 += 3) {
            // The converter carries an unfinished sequence from one Feed to the next, so each pair
            // of cuts needs a fresh one.
            Utf8ToScreen t(ScreenForm::Big5);
            std::string out;
            const auto *d = reinterpret_cast<const uint8_t *>(text.data());
            t.Feed(d, cut1, out);
            t.Feed(d + cut1, cut2 - cut1, out);
            t.Feed(d + cut2, text.size() - cut2, out);
            t.Finish(out);
            ASSERT_EQ(out, whole) << cut1 << " " << cut2;
        }
}
