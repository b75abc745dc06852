#include <gtest/gtest.h>

#include <string>

#include "support/AnsiArt.h"
#include "core/Interpreter.h"
#include "formats/AnsiFile.h"

namespace vetra {
namespace {

// An editor screen (local mode, 80 x 24, 48 lines) fed a file as the editor reads it.
struct EditorScreen {
    TermScreen screen;
    SeqCollector seq;
    EditorScreen()
    {
        screen.localMode = true;
        screen.InitBuffer(48, 80, 24);
    }
    void Load(const std::string &file)
    {
        const std::string bytes = AnsiFeedBytes(file);
        const auto *p = reinterpret_cast<const uint8_t *>(bytes.data());
        for (size_t pos = 0; pos < bytes.size();) {
            pos += Interpret(screen, seq, {}, p + pos, bytes.size() - pos, nullptr);
            if (pos < bytes.size()) ++pos; // 0xFF is no telnet command here
        }
    }
};

TEST(AnsiFeedBytes, LoneLineFeedsBecomeCarriageReturns)
{
    const struct {
        const char *in, *out;
    } cases[] = {
        {"a\nb", "a\rb"},       {"a\r\nb", "a\r\nb"}, {"\nx", "\rx"},
        {"\n\n", "\r\r"},       {"a\r\n\nb", "a\r\n\rb"}, {"\r\r\n", "\r\r\n"},
    };
    for (const auto &c : cases) EXPECT_EQ(AnsiFeedBytes(c.in), c.out) << c.in;
}

// Art saved, loaded into a fresh editor and saved again gives the same bytes and the same cells.
TEST(AnsiFile, GeneratedArtRoundTripsToTheByte)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        EditorScreen first;
        first.Load(GeneratedAnsiArt(seed, 30, 80));
        const std::string saved = AnsiFileText(first.screen, true);
        EditorScreen second;
        second.Load(saved);
        ASSERT_EQ(AnsiFileText(second.screen, true), saved) << "seed " << seed;
        ASSERT_EQ(second.screen.lineCount, first.screen.lineCount) << "seed " << seed;
        for (int i = 0; i < first.screen.lineCount; ++i)
            for (int c = 0; c < 80; ++c) {
                ASSERT_EQ(second.screen.line(i)->charAt(c), first.screen.line(i)->charAt(c)) << seed << ":" << i;
                ASSERT_EQ(second.screen.line(i)->attrAt(c), first.screen.line(i)->attrAt(c)) << seed << ":" << i;
            }
    }
}

TEST(AnsiFile, SaveAsWritesEveryLineSaveStopsAtTheLastNonBlankOne)
{
    EditorScreen e;
    e.Load("\x1b[44m  \x1b[m\r\nx");
    EXPECT_EQ(AnsiFileText(e.screen, true), "\x1b[m\x1b[44m  \x1b[m\r\nx");
    std::string all = AnsiFileText(e.screen, false);
    EXPECT_EQ(all.size(), AnsiFileText(e.screen, true).size() + 46 * 2);
}

} // namespace
} // namespace vetra
