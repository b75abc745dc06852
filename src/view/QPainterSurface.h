#pragma once
// DrawSurface on a QPainter: every character placed at its own cell, a run drawn as one glyph run.
#include <climits>

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QImage>
#include <QRawFont>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

#include "view/CellTiles.h"
#include "view/DrawSurface.h"

class QPainter;

namespace vetra {

// Glyph indexes of the terminal font, looked up once per character, and the font's tiles. The
// font before the last change is kept with its tiles, so going back to it (a window maximised
// and restored, the font following the window) draws nothing afresh.
class GlyphCache {
public:
    GlyphCache();
    ~GlyphCache();
    void SetFont(const QFont &font);
    const QFont &font() const { return face_->font; }
    const QRawFont &rawFont() const { return face_->raw; }
    int ascent() const { return face_->ascent; }
    int cellHeight() const { return face_->cellHeight; }
    // 0 when the font has no glyph for it.
    quint32 GlyphOf(char32_t ch);
    // Whether the glyph's ink stays inside its one or two cells of cellWidth (a tile holds only those).
    bool GlyphFits(quint32 glyph, int cells, int cellWidth);
    // The same for a box or block character drawn as a shape; None: not one of the shapes.
    enum class BoxShape : uint8_t { None, Fits, Spills };
    BoxShape BoxShapeOf(char32_t ch, int cells, int cellWidth);
    // The same for a character the terminal font lacks, drawn from another font (never None).
    BoxShape FallbackShapeOf(char32_t ch, int cells, int cellWidth);
    CellTiles &tiles() { return face_->tiles; }

private:
    BoxShape ShapeOf(char32_t ch, int cells, int cellWidth, bool fallback);
    struct Face {
        void Reset(const QFont &font);
        void Measure(int cellWidth);
        QFont font;
        QRawFont raw;
        int ascent = 0;
        int cellHeight = 0;
        // The basic plane by code point: glyph + 1, 0 until looked up. Zeroed by calloc, so the
        // pages of code points never looked up are never written (256 KB a face otherwise).
        struct Free {
            void operator()(quint32 *p) const { std::free(p); }
        };
        std::unique_ptr<quint32[], Free> bmp;
        std::unordered_map<char32_t, quint32> others;
        // Per glyph and width: 0 not measured, 1 fits, 2 spills; for fitsWidth only.
        std::vector<uint8_t> fits[2];
        int fitsWidth = 0;
        std::unordered_map<uint32_t, BoxShape> boxes;
        CellTiles tiles;
    };
    std::unique_ptr<Face> face_, before_;
};

class QPainterSurface : public DrawSurface {
public:
    // pictureOrigin: the picture's pixel under client pixel (0, 0) (the window's place on the
    // screen for a desktop snapshot, else (0, 0)).
    QPainterSurface(QPainter &painter, GlyphCache &glyphs, int cellWidth, const QImage *picture = nullptr,
                    QPoint pictureOrigin = {});
    ~QPainterSurface() override;
    // Characters from tiles (the default where the painter only moves, not scales): off draws
    // every glyph straight through the painter.
    void SetTiles(bool on) { tiled_ = on && tilesFit_; }

    void SetColors(Rgb text, Rgb background) override
    {
        text_ = text;
        back_ = background;
    }
    void DrawText(int x, int y, unsigned flags, const PixelRect &rect, const uint8_t *bytes, int n) override;
    void FillRect(const PixelRect &rect, Rgb colour) override;
    void CopyPicture(const PixelRect &rect, bool inverted) override;
    void DrawHorizontalLine(int x0, int x1, int y, Rgb colour) override;

private:
    void DrawGlyphs(int x, int y, const uint8_t *bytes, int n);
    void DrawTiled(int x, int y, unsigned flags, const QRect &rect, const uint8_t *bytes, int n);
    const TilePlace *MakeTile(const TileKey &key, quint32 glyph, bool fallback = false);
    void DrawFallbackGlyph(int cellX, qreal baseline, int boxWidth, char32_t ch);

    QPainter &painter_;
    GlyphCache &glyphs_;
    int cellWidth_;
    const QImage *picture_;
    QPoint pictureOrigin_;
    Rgb text_ = 0xC0C0C0;
    Rgb back_ = 0;
    // Kept between runs so a repaint does not allocate per run.
    QList<quint32> indexes_;
    QList<QPointF> positions_;
    bool tilesFit_ = false; // a painter that only moves: pixels of a tile land as they are
    bool tiled_ = false;
    struct Straight {
        int cellX;
        int boxWidth;
        char32_t ch;
    };
    std::vector<Straight> fallbacks_, boxes_;
    // The row band drawn in last: how far right anything was drawn in it (INT_MAX: unknown, ink
    // may have left its cells) and from which x on it shows the bare picture (INT_MAX: nowhere).
    int bandTop_ = INT_MIN, bandBottom_ = INT_MIN, drawnRight_ = INT_MIN, bareFrom_ = INT_MAX;
    void EnterBand(const PixelRect &rect);
    void Drawn(const PixelRect &rect, bool mayLeaveRect);
    QGlyphRun tileRun_; // one glyph at a time, its data the caller's
};

QColor ToQColor(Rgb c);

} // namespace vetra
