#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "core/TermScreen.h"
#include "formats/AppConfig.h"
#include "support/RecordingSurface.h"
#include "view/BbsView.h"
#include "view/Painter.h"
#include "view/QPainterSurface.h"
#include "view/TermFont.h"

namespace vetra {
namespace {

using test::DrawCall;
using test::RecordingSurface;

constexpr uint8_t kRed = 0x09, kBlue = 0x0C; // bright foregrounds on black
const char kZhong[] = "\xD6\xD0";           // "中"

void Put(TermLine &line, int col, const char *bytes, uint8_t attr)
{
    for (int i = 0; bytes[i]; ++i) line.setCell(col + i, uint8_t(bytes[i]), attr);
}

struct Painted {
    QImage image;
    ViewGeometry g;
};

Painted PaintWith(const QFont &font, const TermScreen &screen, bool cellPainter, const NormalSelection &sel = {},
                  bool blinkOn = true, ScreenForm form = ScreenForm::Gb)
{
    const CellSize cell = MeasureCell(font);
    return {BbsView::RenderScreen(screen, font, cellPainter, sel, blinkOn, form), {cell.width, cell.height, 0, 0}};
}

// The view rows as the program renders a screen into an image, margins left out.
Painted Paint(const TermScreen &screen, bool cellPainter, const NormalSelection &sel = {}, bool blinkOn = true,
              ScreenForm form = ScreenForm::Gb)
{
    static const QFont font = [] {
        FontRecord r;
        r.height = -16;
        return FontFromRecord(r);
    }();
    return PaintWith(font, screen, cellPainter, sel, blinkOn, form);
}

// How many pixels of a cell range of view row 0 are close to a colour.
int CountNear(const Painted &p, int col0, int col1, QColor want, int row = 0)
{
    int n = 0;
    for (int y = row * p.g.cellHeight; y < (row + 1) * p.g.cellHeight; ++y)
        for (int x = col0 * p.g.cellWidth; x < col1 * p.g.cellWidth; ++x) {
            const QColor c = p.image.pixelColor(x, y);
            if (std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) + std::abs(c.blue() - want.blue()) < 90) ++n;
        }
    return n;
}

TermScreen &LiveScreen(TermScreen &s)
{
    s.viewTop = s.screenTop;
    return s;
}

class PainterBothModes : public ::testing::TestWithParam<bool> {};

// A Chinese character whose halves differ shows each half in its own colour, also where the
// split comes from a selection boundary.
TEST_P(PainterBothModes, SplitCharacterKeepsEachHalfsColour)
{
    TermScreen screen;
    LiveScreen(screen);
    TermLine &line = *screen.line(screen.viewTop);
    line.setCell(4, 0xD6, kRed);
    line.setCell(5, 0xD0, kBlue);
    const Painted p = Paint(screen, GetParam());
    EXPECT_GT(CountNear(p, 4, 5, Qt::red), 3);
    EXPECT_EQ(CountNear(p, 4, 5, Qt::blue), 0);
    EXPECT_GT(CountNear(p, 5, 6, Qt::blue), 3);
    EXPECT_EQ(CountNear(p, 5, 6, Qt::red), 0);

    // Same attribute on both halves, split by the selection: the right half is inverted.
    line.setCell(5, 0xD0, kRed);
    const NormalSelection sel = NormaliseSelection({5, screen.viewTop}, {10, screen.viewTop}, false);
    const Painted s = Paint(screen, GetParam(), sel);
    EXPECT_GT(CountNear(s, 4, 5, Qt::red), 3);
    EXPECT_EQ(CountNear(s, 4, 5, Qt::white), 0);         // left half keeps its black ground
    EXPECT_GT(CountNear(s, 5, 6, Qt::white), 10);        // inverted ground on the right
    EXPECT_GT(CountNear(s, 5, 6, QColor(0, 255, 255)), 3); // red text inverted to cyan
}

// Blocks fill their cells to the edges and box lines run on from cell to cell: art drawn with them
// shows no seams, whatever the font's own glyphs would leave.
TEST_P(PainterBothModes, BlocksAndBoxLinesJoinWithoutGaps)
{
    TermScreen screen;
    LiveScreen(screen);
    Put(*screen.line(screen.viewTop), 0, "\xA8\x80\xA8\x80\xA8\x80\xA8\x80", kRed); // ████
    Put(*screen.line(screen.viewTop + 1), 0, "\xA9\xA4\xA9\xA4\xA9\xA4\xA9\xA4\xA9\xA4", kDefaultAttr); // ─────
    for (int row = 2; row < 5; ++row) Put(*screen.line(screen.viewTop + row), 0, "\xA9\xA6", kDefaultAttr); // │
    const Painted p = Paint(screen, GetParam());
    const int w = p.g.cellWidth, h = p.g.cellHeight;
    EXPECT_EQ(CountNear(p, 0, 8, Qt::red), 8 * w * h) << "every pixel of the four blocks";
    const auto inked = [&](int x, int y) { return p.image.pixelColor(x, y).lightness() > 100; };
    for (int x = 0; x < 10 * w; ++x) {
        bool any = false;
        for (int y = h + h / 2 - 2; y <= h + h / 2 + 2; ++y) any = any || inked(x, y);
        EXPECT_TRUE(any) << "the horizontal line breaks at x " << x;
    }
    for (int y = 2 * h; y < 5 * h; ++y) {
        bool any = false;
        for (int x = w - 2; x <= w + 2; ++x) any = any || inked(x, y);
        EXPECT_TRUE(any) << "the vertical line breaks at y " << y;
    }
}

// Big5 cells: ╴ (A15A) is a line from the left edge to the middle of its two cells, at mid height;
// a character whose halves have two colours (一, A440, lead red and trail green) is drawn half and
// half; ‧ (A145) has ink, so it is no missing character.
TEST_P(PainterBothModes, Big5CellsDrawTheirOwnCharacters)
{
    TermScreen screen;
    LiveScreen(screen);
    TermLine &line = *screen.line(screen.viewTop);
    Put(line, 0, "\xA1\x5A", kDefaultAttr);
    line.setCell(2, 0xA4, kRed);
    line.setCell(3, 0x40, 2); // green
    Put(line, 4, "\xA1\x45", kDefaultAttr);
    const Painted p = Paint(screen, GetParam(), {}, true, ScreenForm::Big5);
    const int w = p.g.cellWidth, h = p.g.cellHeight;
    const auto inkIn = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += p.image.pixelColor(x, y).lightness() > 100;
        return n;
    };
    EXPECT_GT(inkIn(0, w - 1, h / 2 - 2, h / 2 + 3), w / 2) << "the left half's line";
    EXPECT_EQ(inkIn(w + 2, 2 * w, 0, h), 0) << "nothing right of the middle";
    EXPECT_EQ(inkIn(0, 2 * w, h - 3, h), 0) << "nothing at the bottom";
    EXPECT_GT(CountNear(p, 2, 3, Qt::red), 3);
    EXPECT_GT(CountNear(p, 3, 4, QColor(0, 128, 0)), 3);
    EXPECT_GT(inkIn(4 * w, 6 * w, 0, h), 0);
}

// A face without Chinese, in cells wider or narrower than the Chinese glyph another font gives:
// the glyph is centred in its two cells and narrowed to fit them, never drawn from the left edge
// and never spilling into the next character.
TEST(PainterTest, FallbackGlyphIsCentredAndFitsItsTwoCells)
{
    QFont latin("DejaVu Sans Mono");
    latin.setPixelSize(16);
    ASSERT_EQ(QFontInfo(latin).family(), QStringLiteral("DejaVu Sans Mono"));
    GlyphCache glyphs;
    glyphs.SetFont(latin);
    for (int cellWidth : {12, 5}) {
        const int box = 2 * cellWidth, height = glyphs.cellHeight();
        QImage image(4 * box, height, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            QPainterSurface surface(painter, glyphs, cellWidth);
            surface.SetColors(0x0000FF, 0); // red
            surface.DrawText(box, 0, 0, {box, 0, 2 * box, height}, reinterpret_cast<const uint8_t *>("\xBB\xD8"), 2); // 回
        }
        int inkLeft = 0, inkRight = 0, outside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).red() < 100) continue;
                if (x < box || x >= 2 * box) ++outside;
                else (x < box + cellWidth ? inkLeft : inkRight)++;
            }
        EXPECT_EQ(outside, 0) << "spills out of its cells at cell width " << cellWidth;
        EXPECT_GT(inkLeft, 8) << cellWidth;
        EXPECT_GT(inkRight, 8) << cellWidth;
        EXPECT_LT(std::abs(inkLeft - inkRight), (inkLeft + inkRight) / 4) << "centred: " << inkLeft << " " << inkRight;
    }
}

// Selected cells invert both colours: grey on black becomes dark grey on white.
TEST_P(PainterBothModes, SelectionInvertsColours)
{
    TermScreen screen;
    LiveScreen(screen);
    Put(*screen.line(screen.viewTop), 0, "HELLO", kDefaultAttr);
    const NormalSelection sel = NormaliseSelection({0, screen.viewTop}, {3, screen.viewTop}, false);
    const Painted p = Paint(screen, GetParam(), sel);
    const int cellPixels = p.g.cellWidth * p.g.cellHeight;
    EXPECT_GT(CountNear(p, 0, 3, Qt::white), 3 * cellPixels / 2);
    EXPECT_GT(CountNear(p, 0, 3, QColor(63, 63, 63)), 3);
    EXPECT_EQ(CountNear(p, 3, 5, Qt::white), 0);
}

// Blinking text is drawn only in the visible phase, unless a selection freezes it visible.
TEST_P(PainterBothModes, BlinkHidesTextUnlessSelected)
{
    TermScreen screen;
    LiveScreen(screen);
    TermLine &line = *screen.line(screen.viewTop);
    Put(line, 0, "WW", 0x80 | kRed);
    line.setCell(2, 0xD6, kRed);        // a non-blinking left half
    line.setCell(3, 0xD0, 0x80 | kBlue); // and a blinking right half
    const NormalSelection far = NormaliseSelection({0, 0}, {5, 0}, false); // away from the view
    struct Case {
        bool blinkOn;
        const NormalSelection *sel;
        bool textShown;
    } cases[] = {{true, nullptr, true}, {false, nullptr, false}, {false, &far, true}};
    for (const Case &c : cases) {
        const Painted p = Paint(screen, GetParam(), c.sel ? *c.sel : NormalSelection{}, c.blinkOn);
        EXPECT_EQ(CountNear(p, 0, 2, Qt::red) > 3, c.textShown) << c.blinkOn;
        EXPECT_GT(CountNear(p, 2, 3, Qt::red), 3) << "the steady half stays";
        EXPECT_EQ(CountNear(p, 3, 4, Qt::blue) > 3, c.textShown) << c.blinkOn;
    }
}

INSTANTIATE_TEST_SUITE_P(Painters, PainterBothModes, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Cells" : "Runs"; });

// Whatever the bytes, nothing is drawn or read past the last column.
TEST(PainterTest, StaysInsideTheRowWithStrayLeadBytes)
{
    TermScreen screen;
    LiveScreen(screen);
    TermLine &odd = *screen.line(screen.viewTop);
    for (int c = 0; c < 79; ++c) odd.setCell(c, 0xB0, uint8_t(c % 3 ? kRed : kBlue)); // 79 high bytes
    odd.setCell(79, 0xD6, kBlue);
    TermLine &last = *screen.line(screen.viewTop + 1);
    last.setCell(79, 0xD6, kRed); // a lead byte in the last column
    last.setCell(78, 'x', kBlue);
    const ViewGeometry g{8, 16, 0, 0};
    for (bool cells : {false, true}) {
        RecordingSurface surface;
        PaintSettings p;
        p.palette = &kDefaultPalette;
        p.blinkOn = true;
        p.cellPainter = cells;
        PaintView(surface, p, g, &screen, {}, 640, 384, 0, 1);
        int bytesRow1 = 0;
        for (const DrawCall &c : surface.texts()) {
            EXPECT_LE(c.rect.right, 80 * 8);
            const int firstCol = c.rect.left / 8;
            EXPECT_LE(firstCol + int(c.bytes.size()), 80) << "reads past the row from column " << firstCol;
            if (c.rect.top == 16) bytesRow1 += int(c.bytes.size());
        }
        const DrawCall lastCall = surface.texts().back();
        EXPECT_EQ(lastCall.bytes, "\xD6");
        EXPECT_EQ(lastCall.rect, (PixelRect{79 * 8, 16, 80 * 8, 32})) << "the lone lead byte gets one cell";
        EXPECT_EQ(lastCall.text, kDefaultPalette[kRed]);
    }
}

// The site's marked lines: a highlighted line keeps its text colours on the chosen background, a
// hidden push line goes dark grey on its own background; the buffer keeps the host's colours.
TEST(PainterTest, MarkedLinesChangeOnlyTheirColours)
{
    TermScreen screen;
    LiveScreen(screen);
    Put(*screen.line(screen.viewTop), 0, "SYSOP", kRed);
    Put(*screen.line(screen.viewTop + 1), 0, "spam", uint8_t(kBlue | 0x20));
    Put(*screen.line(screen.viewTop + 2), 0, "plain", kRed);
    const std::function<int(const TermLine &)> mark = [](const TermLine &l) {
        return l.charAt(0) == 'S' ? 1 : l.charAt(0) == 's' ? 2 : 0;
    };
    const ViewGeometry g{8, 16, 0, 0};
    for (bool cells : {false, true}) {
        RecordingSurface surface;
        PaintSettings p;
        p.palette = &kDefaultPalette;
        p.blinkOn = true;
        p.cellPainter = cells;
        p.lineMark = &mark;
        p.markBackground = 3;
        PaintView(surface, p, g, &screen, {}, 640, 384, 0, 2);
        bool row[3] = {};
        for (const DrawCall &c : surface.texts()) {
            if (c.bytes.find_first_not_of(' ') == std::string::npos) continue;
            const int r = c.rect.top / 16;
            row[r] = true;
            const uint8_t text[3] = {kRed, 8, kRed}, back[3] = {3, 2, 0};
            EXPECT_EQ(c.text, kDefaultPalette[text[r]]) << "row " << r;
            EXPECT_EQ(c.back, kDefaultPalette[back[r]]) << "row " << r;
        }
        EXPECT_TRUE(row[0] && row[1] && row[2]) << cells;
    }
    EXPECT_EQ(screen.line(screen.viewTop)->attrAt(0), kRed);
}

TEST(PainterTest, MarginsAreFilledWithBackgroundZero)
{
    TermScreen screen;
    LiveScreen(screen);
    RecordingSurface surface;
    PaintSettings p;
    p.palette = &kDefaultPalette;
    const ViewGeometry g{8, 16, 10, 5}; // grid 640 x 384 at (10, 5) in 660 x 400
    PaintView(surface, p, g, &screen, {}, 660, 400);
    std::vector<PixelRect> fills;
    for (const DrawCall &c : surface.calls)
        if (c.kind == DrawCall::Fill) fills.push_back(c.rect);
    const std::vector<PixelRect> expected = {
        {0, 0, 660, 5}, {0, 389, 660, 400}, {0, 5, 10, 389}, {650, 5, 660, 389}};
    EXPECT_EQ(fills, expected);
}

TEST(PainterTest, PictureShowsThroughBackgroundZeroOnly)
{
    TermScreen screen;
    LiveScreen(screen);
    TermLine &line = *screen.line(screen.viewTop);
    line.setCell(0, 'a', 0x07);
    line.setCell(1, 'b', 0x17); // red background
    line.setCell(2, 'c', 0x07);
    const ViewGeometry g{8, 16, 0, 0};
    RecordingSurface surface;
    PaintSettings p;
    p.palette = &kDefaultPalette;
    p.picture = true;
    RowPaint row{&line, 3, 0, {2, 3}};
    PaintRowRuns(surface, p, g, row);
    ASSERT_GE(surface.calls.size(), 5u);
    EXPECT_EQ(surface.calls[0].kind, DrawCall::Picture); // 'a': picture, then transparent text
    EXPECT_FALSE(surface.calls[0].inverted);
    EXPECT_EQ(surface.calls[1].flags & kTextOpaque, 0u);
    EXPECT_EQ(surface.calls[2].kind, DrawCall::Text); // 'b': opaque on its palette colour
    EXPECT_EQ(surface.calls[2].back, kDefaultPalette[1]);
    EXPECT_NE(surface.calls[2].flags & kTextOpaque, 0u);
    EXPECT_EQ(surface.calls[3].kind, DrawCall::Picture); // 'c' selected: the picture inverted
    EXPECT_TRUE(surface.calls[3].inverted);
}

TEST(PainterTest, LinkUnderlineInItsKindsColour)
{
    TermScreen screen;
    LiveScreen(screen);
    TermLine &line = *screen.line(screen.viewTop);
    Put(line, 3, "see http://bbs.example.org now", kDefaultAttr);
    line.hasLink = 1;
    AppConfig config;
    RecordingSurface surface;
    PaintSettings p;
    p.palette = &kDefaultPalette;
    p.linkKinds = &config.linkHandlers;
    const ViewGeometry g{8, 16, 0, 0};
    PaintView(surface, p, g, &screen, {}, 640, 384, 0, 0);
    std::vector<DrawCall> lines;
    for (const DrawCall &c : surface.calls)
        if (c.kind == DrawCall::Line) lines.push_back(c);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rect, (PixelRect{7 * 8, 15, (7 + 22) * 8, 16}));
    int http = -1;
    for (size_t i = 0; i < config.linkHandlers.size(); ++i)
        if (config.linkHandlers[i].scheme == "http") http = int(i);
    ASSERT_GE(http, 0);
    EXPECT_EQ(lines[0].text, config.linkHandlers[size_t(http)].colour);
}

TEST(PainterTest, ChangedRowsInvalidateSpanOneCellLeftAndTheUnderlineStrip)
{
    TermScreen screen;
    LiveScreen(screen);
    for (int i = 0; i < screen.lineCount; ++i) screen.line(i)->clearMarks();
    const ViewGeometry g{8, 16, 4, 2};
    struct Case {
        int row, from, to;
        PixelRect span;
    } cases[] = {
        {3, 10, 10, {4 + 9 * 8, 2 + 48, 4 + 11 * 8, 2 + 64}},
        {0, 0, 0, {4, 2, 4 + 8, 2 + 16}},         // nothing left of column 0
        {5, 70, 79, {4 + 69 * 8, 2 + 80, 4 + 80 * 8, 2 + 96}},
    };
    for (const Case &c : cases) {
        TermLine &line = *screen.line(screen.screenTop + c.row);
        line.markSpan(c.from, c.to);
        const std::vector<PixelRect> rects = ChangedRowRects(screen, g);
        const int y = 2 + c.row * 16;
        const std::vector<PixelRect> expected = {c.span, {4, y + 15, 4 + 640, y + 16}};
        EXPECT_EQ(rects, expected) << "row " << c.row;
        EXPECT_FALSE(line.dirty);
        EXPECT_TRUE(ChangedRowRects(screen, g).empty());
    }
}

TEST(PainterTest, BlinkRectsCoverWholeCharactersOnly)
{
    TermScreen screen;
    LiveScreen(screen);
    TermLine &line = *screen.line(screen.viewTop);
    Put(line, 0, "ab", 0x87);   // plain blinking run
    line.setCell(10, 0xD6, 0x07);
    line.setCell(11, 0xD0, 0x87); // blinking right half: its left half is repainted too
    line.setCell(20, 0xD6, 0x87);
    line.setCell(21, 0xD0, 0x07); // blinking left half
    const ViewGeometry g{8, 16, 0, 0};
    const std::vector<PixelRect> expected = {{0, 0, 16, 16}, {80, 0, 96, 16}, {160, 0, 176, 16}};
    EXPECT_EQ(BlinkRects(screen, g), expected);
}

} // namespace
} // namespace vetra
