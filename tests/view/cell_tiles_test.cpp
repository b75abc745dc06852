// Characters copied from tiles must give the very pixels the painter draws straight: every kind
// of cell (wide and narrow, split in two colours, selected, box shapes, glyphs that leave their
// cells, glyphs from another font, text over a picture), on a cold cache, a warm one, and a
// screen with more different cells than the tiles hold.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <cstring>
#include <random>

#include "core/CharAttr.h"
#include "core/TermScreen.h"
#include "formats/AppConfig.h"
#include "view/Painter.h"
#include "view/QPainterSurface.h"
#include "view/TermFont.h"

namespace vetra {
namespace {

void Put(TermLine &line, int col, const char *bytes, uint8_t attr)
{
    for (int i = 0; bytes[i] && col + i < line.cols(); ++i) line.setCell(col + i, uint8_t(bytes[i]), attr);
}

// GBK: 的 是 中 文 ■ ★ ─ │ ┼ █ ▄ ╭ (the box and block ones drawn as shapes, the arc with smoothing), and ASCII.
const char *const kCells[] = {"\xb5\xc4", "\xca\xc7", "\xd6\xd0", "\xce\xc4", "\xa1\xf6", "\xa1\xef",
                              "\xa9\xa4", "\xa9\xa6", "\xa9\xe0", "\xa8\x80", "\xa8\x7b", "\xa8\x71",
                              "a",        "W",        "g",        " "};

// Rows of random cells in random colours, about one wide character in four split in two colours.
void FillRandom(TermScreen &screen, unsigned seed, bool manyCharacters = false)
{
    std::mt19937 rng(seed);
    for (int k = 0; k < screen.rows; ++k) {
        TermLine &line = *screen.line(screen.screenTop + k);
        for (int c = 0; c < screen.cols;) {
            const uint8_t attr = uint8_t(rng() % 0x100);
            if (manyCharacters && c + 1 < screen.cols) {
                // Any of the 6,768 GB2312 hanzi.
                line.setCell(c, uint8_t(0xB0 + rng() % 0x28), attr);
                line.setCell(c + 1, uint8_t(0xA1 + rng() % 0x5E), attr);
                c += 2;
                continue;
            }
            const char *cell = kCells[rng() % std::size(kCells)];
            const int n = int(std::strlen(cell));
            Put(line, c, cell, attr);
            if (n == 2 && c + 1 < screen.cols && rng() % 4 == 0) line.attrs()[c + 1] = uint8_t(attr ^ 0x13);
            c += n;
        }
    }
    screen.viewTop = screen.screenTop;
}

struct Case {
    const char *name;
    const char *face = nullptr; // the default terminal face when null
    int height = -16;
    bool italic = false;
    bool cellPainter = false;
    bool picture = false;
    bool selection = false;
    int conversion = 0;
    bool blinkOff = false;
    bool manyCharacters = false;
    int cols = 80, rows = 24;
};

QImage PictureOf(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.setPixel(x, y, qRgb(x * 3 % 256, y * 5 % 256, 90));
    return picture;
}

QImage PaintOnce(GlyphCache &glyphs, const TermScreen &screen, const Case &c, bool tiles)
{
    const CellSize cell = MeasureCell(glyphs.font());
    const ViewGeometry g{cell.width, cell.height, 3, 2};
    const int w = screen.cols * cell.width + 7, h = screen.rows * cell.height + 5;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    const QImage picture = PictureOf(w, h);
    PaintSettings p;
    p.palette = &kDefaultPalette;
    p.blinkOn = !c.blinkOff;
    p.cellPainter = c.cellPainter;
    p.picture = c.picture;
    p.displayConversion = c.conversion;
    NormalSelection sel;
    if (c.selection) {
        sel = {false, false, screen.viewTop + 2, 7, screen.viewTop + 5, 33};
        p.selectionActive = true;
    }
    QPainter painter(&image);
    QPainterSurface surface(painter, glyphs, cell.width, c.picture ? &picture : nullptr);
    surface.SetTiles(tiles);
    PaintView(surface, p, g, &screen, sel, w, h);
    return image;
}

// Where two pictures differ, for the message.
std::string FirstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first at (" + std::to_string(x) + ", " + std::to_string(y) + "): straight " +
                       QColor(a.pixel(x, y)).name().toStdString() + ", tiled " + QColor(b.pixel(x, y)).name().toStdString();
    return "";
}

TEST(CellTilesTest, TiledPaintingGivesTheStraightPixels)
{
    const Case cases[] = {
        {"runs"},
        {"cells", nullptr, -16, false, true},
        {"selection splits runs", nullptr, -16, false, false, false, true},
        {"cells, selected", nullptr, -16, false, true, false, true},
        {"over a picture, selected", nullptr, -16, false, false, true, true},
        {"cells over a picture", nullptr, -16, false, true, true},
        {"shown in traditional", nullptr, -16, false, false, false, false, 1},
        {"blinking text hidden", nullptr, -16, false, false, false, false, 0, true},
        {"italic glyphs leave their cells", nullptr, -16, true},
        {"italic, cells", nullptr, -16, true, true},
        {"italic over a picture", nullptr, -16, true, false, true},
        {"over a picture", nullptr, -16, false, false, true},
        {"large cells", nullptr, -29},
        {"Chinese from another font", "DejaVu Sans Mono", -16},
        {"more cells than tiles", nullptr, -16, false, false, false, false, 0, false, true, 160, 64},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FontRecord record;
        record.height = c.height;
        record.italic = c.italic;
        QFont font = FontFromRecord(record);
        if (c.face) font.setFamily(QString::fromUtf8(c.face));
        GlyphCache glyphs;
        glyphs.SetFont(font);
        TermScreen screen;
        screen.Resize(std::max(screen.lineCount, c.rows * 2), c.cols, c.rows);
        FillRandom(screen, 11, c.manyCharacters);
        for (int k = 0; k < screen.rows; k += 5) screen.line(screen.screenTop + k)->attrs()[3] |= 0x80; // blinking

        const QImage straight = PaintOnce(glyphs, screen, c, false);
        const QImage cold = PaintOnce(glyphs, screen, c, true);
        const QImage warm = PaintOnce(glyphs, screen, c, true);
        EXPECT_EQ(FirstDifference(straight, cold), "") << "first tiled paint";
        EXPECT_EQ(FirstDifference(straight, warm), "") << "from tiles already drawn";
        // Other colours for the same characters: tiles are per colour pair.
        FillRandom(screen, 12, c.manyCharacters);
        EXPECT_EQ(FirstDifference(PaintOnce(glyphs, screen, c, false), PaintOnce(glyphs, screen, c, true)), "")
            << "another screen on the same tiles";
    }
}

// A new font (size, slant) gives new tiles, not the old font's glyphs; going back to the font
// before gives its own tiles again.
TEST(CellTilesTest, ANewFontDrawsFreshTiles)
{
    TermScreen screen;
    FillRandom(screen, 5);
    GlyphCache glyphs;
    for (const int height : {-16, -16, -20, -16, -14, -20}) {
        FontRecord record;
        record.height = height;
        record.italic = height == -14;
        glyphs.SetFont(FontFromRecord(record));
        const Case c{"font"};
        const QImage tiled = PaintOnce(glyphs, screen, c, true);
        EXPECT_EQ(FirstDifference(PaintOnce(glyphs, screen, c, false), tiled), "") << height;
    }
}

} // namespace
} // namespace vetra
