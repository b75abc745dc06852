#include "view/QPainterSurface.h"

#include <climits>

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>

#include "core/CodeConverter.h"
#include "core/ScreenText.h"
#include "view/BoxGlyphs.h"
#include "view/TermFont.h"

namespace vetra {

namespace {
}

QColor ToQColor(Rgb c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

GlyphCache::GlyphCache() : face_(std::make_unique<Face>()) {}
GlyphCache::~GlyphCache() = default;

void GlyphCache::Face::Reset(const QFont &f)
{
    font = f;
    raw = QRawFont::fromFont(f);
    ascent = QFontMetrics(f).ascent();
    cellHeight = MeasureCell(f).height;
    bmp.reset(static_cast<quint32 *>(std::calloc(0x10000, sizeof(quint32)))); // null: all in `others`
    others.clear();
    fits[0].clear();
    fits[1].clear();
    fitsWidth = 0;
    boxes.clear();
    tiles.SetGeometry(0, 0);
}

void GlyphCache::Face::Measure(int cellWidth)
{
    if (cellWidth == fitsWidth) return;
    fits[0].clear();
    fits[1].clear();
    boxes.clear();
    fitsWidth = cellWidth;
}

void GlyphCache::SetFont(const QFont &font)
{
    if (face_->bmp && font == face_->font) return;
    std::swap(face_, before_);
    if (face_ && face_->bmp && font == face_->font) return;
    if (!face_) face_ = std::make_unique<Face>();
    face_->Reset(font);
}

quint32 GlyphCache::GlyphOf(char32_t ch)
{
    Face &f = *face_;
    if (ch < 0x10000 && f.bmp && f.bmp[ch]) return f.bmp[ch] - 1;
    if (ch >= 0x10000)
        if (auto it = f.others.find(ch); it != f.others.end()) return it->second;
    quint32 glyph = 0;
    if (f.raw.isValid()) {
        const QString s = QString::fromUcs4(&ch, 1);
        QList<quint32> idx = f.raw.glyphIndexesForString(s);
        if (idx.size() == 1) glyph = idx[0];
    }
    if (ch < 0x10000 && f.bmp) f.bmp[ch] = glyph + 1;
    else f.others.emplace(ch, glyph);
    return glyph;
}

namespace {

// Not in the terminal font: Qt finds a font that has it. Its glyph is centred in the character's
// cells and narrowed to fit them, so it neither spills into the next character nor leaves half
// of a double-byte character empty.
void DrawFallback(QPainter &painter, const QFont &termFont, int cellX, qreal baseline, int boxWidth, char32_t ch)
{
    const QString text = QString::fromUcs4(&ch, 1);
    QFont font = termFont; // the glyph's own width, without the face's letter spacing
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
    painter.save();
    painter.setFont(font);
    painter.translate(cellX + boxWidth / 2.0, baseline);
    if (advance > boxWidth) painter.scale(boxWidth / advance, 1.0);
    painter.drawText(QPointF(-advance / 2, 0), text);
    painter.restore();
}

// Ink in the margin of a probe drawn with a margin of one box each side: the drawing spills.
bool InkOutsideMiddle(const QImage &probe, int w, int h)
{
    for (int y = 0; y < probe.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(probe.constScanLine(y));
        for (int x = 0; x < probe.width(); ++x)
            if (qAlpha(line[x]) && (x < w || x >= 2 * w || y < h || y >= 2 * h)) return true;
    }
    return false;
}

QImage Probe(int w, int h)
{
    QImage probe(3 * w, 3 * h, QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    return probe;
}

} // namespace

// Measured by drawing, as the painter draws it: the outline's box misses what hinting and
// smoothing add.
bool GlyphCache::GlyphFits(quint32 glyph, int cells, int cellWidth)
{
    Face &f = *face_;
    f.Measure(cellWidth);
    std::vector<uint8_t> &known = f.fits[cells > 1 ? 1 : 0];
    if (glyph >= known.size()) known.resize(glyph + 1, 0);
    if (!known[glyph]) {
        const int w = cells * cellWidth, h = f.cellHeight;
        QImage probe = Probe(w, h);
        {
            QPainter p(&probe);
            p.setPen(Qt::white);
            QGlyphRun run;
            run.setRawFont(f.raw);
            run.setGlyphIndexes({glyph});
            run.setPositions({QPointF(w, h + f.ascent)});
            p.drawGlyphRun(QPointF(0, 0), run);
        }
        known[glyph] = InkOutsideMiddle(probe, w, h) ? 2 : 1;
    }
    return known[glyph] == 1;
}

GlyphCache::BoxShape GlyphCache::BoxShapeOf(char32_t ch, int cells, int cellWidth)
{
    return ShapeOf(ch, cells, cellWidth, false);
}

GlyphCache::BoxShape GlyphCache::FallbackShapeOf(char32_t ch, int cells, int cellWidth)
{
    return ShapeOf(ch, cells, cellWidth, true);
}

GlyphCache::BoxShape GlyphCache::ShapeOf(char32_t ch, int cells, int cellWidth, bool fallback)
{
    Face &f = *face_;
    f.Measure(cellWidth);
    const uint32_t key = uint32_t(ch) << 2 | uint32_t(cells > 1) << 1 | uint32_t(fallback);
    if (const auto it = f.boxes.find(key); it != f.boxes.end()) return it->second;
    const int w = cells * cellWidth, h = f.cellHeight;
    QImage probe = Probe(w, h);
    bool drawn = true;
    {
        QPainter p(&probe);
        p.setPen(Qt::white);
        if (fallback) DrawFallback(p, f.font, w, h + f.ascent, w, ch);
        else drawn = DrawBoxGlyph(p, ch, QRect(w, h, w, h), Qt::white);
    }
    const BoxShape shape = !drawn ? BoxShape::None : InkOutsideMiddle(probe, w, h) ? BoxShape::Spills : BoxShape::Fits;
    f.boxes.emplace(key, shape);
    return shape;
}

QPainterSurface::QPainterSurface(QPainter &painter, GlyphCache &glyphs, int cellWidth, const QImage *picture,
                                 QPoint pictureOrigin)
    : painter_(painter), glyphs_(glyphs), cellWidth_(cellWidth), picture_(picture), pictureOrigin_(pictureOrigin)
{
    const QTransform t = painter.deviceTransform();
    tilesFit_ = t.type() <= QTransform::TxTranslate && t.dx() == int(t.dx()) && t.dy() == int(t.dy()) &&
                painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                glyphs.rawFont().isValid() && cellWidth > 0;
    tiled_ = tilesFit_;
}

QPainterSurface::~QPainterSurface() { glyphs_.tiles().EndPainting(); }

void QPainterSurface::DrawText(int x, int y, unsigned flags, const PixelRect &rect, const uint8_t *bytes, int n)
{
    const QRect r(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (tiled_ && n > 0 && y == rect.top && !r.isEmpty()) {
        DrawTiled(x, y, flags, r, bytes, n);
        return;
    }
    // Glyphs drawn here may leave their cells: nothing of the row is known to be bare picture.
    Drawn(rect, n > 0);
    if (flags & kTextOpaque) painter_.fillRect(r, ToQColor(back_));
    if (n <= 0) return;
    if (flags & kTextClipped) {
        painter_.save();
        painter_.setClipRect(r, Qt::IntersectClip);
        DrawGlyphs(x, y, bytes, n);
        painter_.restore();
        return;
    }
    DrawGlyphs(x, y, bytes, n);
}

void QPainterSurface::DrawGlyphs(int x, int y, const uint8_t *bytes, int n)
{
    indexes_.clear();
    positions_.clear();
    const qreal baseline = y + glyphs_.ascent();
    painter_.setPen(ToQColor(text_));
    for (int i = 0; i < n;) {
        // Pairs by the one rule; a lead without its trail stands alone.
        const uint8_t b = bytes[i];
        const bool pair = BeginsPair(b) && i + 1 < n;
        char32_t ch = pair ? DecodePair(form_, b, bytes[i + 1]) : DecodeSingle(form_, b);
        if (conversion_ && pair) ch = TheCodeConverter().ConvertChar(uint8_t(conversion_), ch);
        const int cellX = x + i * cellWidth_;
        i += pair ? 2 : 1;
        if (ch == U' ' || ch == 0 || ch == 0x3000) continue;
        const int boxWidth = (pair ? 2 : 1) * cellWidth_;
        if (IsBoxGlyph(ch) &&
            DrawBoxGlyph(painter_, ch, QRect(cellX, y, boxWidth, glyphs_.cellHeight()), ToQColor(text_)))
            continue;
        if (quint32 glyph = glyphs_.GlyphOf(ch)) {
            indexes_.append(glyph);
            positions_.append(QPointF(cellX, baseline));
        } else {
            DrawFallbackGlyph(cellX, baseline, boxWidth, ch);
        }
    }
    if (indexes_.empty()) return;
    QGlyphRun run;
    run.setRawFont(glyphs_.rawFont());
    run.setGlyphIndexes(indexes_);
    run.setPositions(positions_);
    painter_.drawGlyphRun(QPointF(0, 0), run);
}

// Each character from its tile; blank cells merged into fills; what a tile cannot hold (a glyph
// whose ink leaves its cells, one from another font) drawn straight after, over the tiles, as the
// glyphs of a run are drawn over its fill.
void QPainterSurface::DrawTiled(int x, int y, unsigned flags, const QRect &rect, const uint8_t *bytes, int n)
{
    const bool opaque = flags & kTextOpaque;
    const int h = rect.height();
    CellTiles &tiles = glyphs_.tiles();
    tiles.SetGeometry(cellWidth_, h);
    indexes_.clear();
    positions_.clear();
    fallbacks_.clear();
    boxes_.clear();
    const qreal baseline = y + glyphs_.ascent();
    const QColor back = ToQColor(back_);
    int fillFrom = 0, fillTo = 0; // a pending fill of blank cells, [fillFrom, fillTo) in x
    const auto fill = [&](int from, int to) {
        if (from == fillTo && fillTo > fillFrom) {
            fillTo = to;
            return;
        }
        if (fillTo > fillFrom) painter_.fillRect(QRect(fillFrom, y, fillTo - fillFrom, h), back);
        fillFrom = from;
        fillTo = to;
    };
    for (int i = 0; i < n;) {
        // Pairs by the one rule; a lead without its trail stands alone.
        const uint8_t b = bytes[i];
        const bool pair = BeginsPair(b) && i + 1 < n;
        char32_t ch = pair ? DecodePair(form_, b, bytes[i + 1]) : DecodeSingle(form_, b);
        if (conversion_ && pair) ch = TheCodeConverter().ConvertChar(uint8_t(conversion_), ch);
        const int cells = pair ? 2 : 1;
        const int cellX = x + i * cellWidth_;
        i += cells;
        const QRect cell = QRect(cellX, y, cells * cellWidth_, h) & rect;
        if (cell.isEmpty()) continue;
        const auto blank = [&] {
            if (opaque) fill(cell.left(), cell.right() + 1);
        };
        if (ch == U' ' || ch == 0 || ch == 0x3000) {
            blank();
            continue;
        }
        const TileKey key{ch, text_, opaque ? back_ : 0, uint8_t(cells), !opaque};
        const TilePlace *place = tiles.Find(key);
        if (!place && IsBoxGlyph(ch)) {
            const GlyphCache::BoxShape shape = glyphs_.BoxShapeOf(ch, cells, cellWidth_);
            if (shape == GlyphCache::BoxShape::Fits) place = MakeTile(key, 0);
            else if (shape == GlyphCache::BoxShape::Spills) {
                boxes_.push_back({cellX, cells * cellWidth_, ch});
                blank();
                continue;
            }
        }
        if (!place) {
            const quint32 glyph = glyphs_.GlyphOf(ch);
            if (!glyph && glyphs_.FallbackShapeOf(ch, cells, cellWidth_) == GlyphCache::BoxShape::Fits) {
                place = MakeTile(key, 0, true);
            } else if (!glyph) {
                fallbacks_.push_back({cellX, cells * cellWidth_, ch});
                blank();
                continue;
            }
            if (glyph && !glyphs_.GlyphFits(glyph, cells, cellWidth_)) {
                indexes_.append(glyph);
                positions_.append(QPointF(cellX, baseline));
                blank();
                continue;
            }
            if (!place) place = MakeTile(key, glyph);
        }
        painter_.drawImage(cell.topLeft(), *place->page,
                           QRect(cell.left() - cellX, place->top + cell.top() - y, cell.width(), cell.height()));
    }
    fill(0, 0);
    const bool straight = !indexes_.empty() || !fallbacks_.empty() || !boxes_.empty();
    Drawn({rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}, straight); // straight ink may spill
    if (!straight) return;
    const bool clipped = flags & kTextClipped;
    if (clipped) {
        painter_.save();
        painter_.setClipRect(rect, Qt::IntersectClip);
    }
    painter_.setPen(ToQColor(text_));
    for (const Straight &b : boxes_) DrawBoxGlyph(painter_, b.ch, QRect(b.cellX, y, b.boxWidth, glyphs_.cellHeight()), ToQColor(text_));
    for (const Straight &f : fallbacks_) DrawFallbackGlyph(f.cellX, baseline, f.boxWidth, f.ch);
    if (!indexes_.empty()) {
        QGlyphRun run;
        run.setRawFont(glyphs_.rawFont());
        run.setGlyphIndexes(indexes_);
        run.setPositions(positions_);
        painter_.drawGlyphRun(QPointF(0, 0), run);
    }
    if (clipped) painter_.restore();
}

// A new tile: the box character's shape (glyph 0), the glyph at the baseline or the glyph from
// another font (fallback), over the tile's background.
const TilePlace *QPainterSurface::MakeTile(const TileKey &key, quint32 glyph, bool fallback)
{
    CellTiles &tiles = glyphs_.tiles();
    QPainter &p = tiles.Begin(key);
    const int width = key.cells * cellWidth_, top = tiles.pending().top;
    if (fallback) {
        p.setPen(ToQColor(key.text));
        DrawFallback(p, glyphs_.font(), 0, top + glyphs_.ascent(), width, key.ch);
        return &tiles.Done();
    }
    if (!glyph) {
        DrawBoxGlyph(p, key.ch, QRect(0, top, width, glyphs_.cellHeight()), ToQColor(key.text));
        return &tiles.Done();
    }
    p.setPen(ToQColor(key.text));
    const QPointF at(0, top + glyphs_.ascent());
    tileRun_.setRawFont(glyphs_.rawFont());
    tileRun_.setRawData(&glyph, &at, 1);
    p.drawGlyphRun(QPointF(0, 0), tileRun_);
    return &tiles.Done();
}

void QPainterSurface::DrawFallbackGlyph(int cellX, qreal baseline, int boxWidth, char32_t ch)
{
    DrawFallback(painter_, glyphs_.font(), cellX, baseline, boxWidth, ch);
}

void QPainterSurface::EnterBand(const PixelRect &rect)
{
    if (rect.top == bandTop_ && rect.bottom == bandBottom_) return;
    bandTop_ = rect.top;
    bandBottom_ = rect.bottom;
    drawnRight_ = INT_MIN;
    bareFrom_ = INT_MAX;
}

void QPainterSurface::Drawn(const PixelRect &rect, bool mayLeaveRect)
{
    EnterBand(rect);
    drawnRight_ = mayLeaveRect ? INT_MAX : std::max(drawnRight_, rect.right);
    if (bareFrom_ != INT_MAX) bareFrom_ = mayLeaveRect ? INT_MAX : std::max(bareFrom_, rect.right);
}

void QPainterSurface::FillRect(const PixelRect &rect, Rgb colour)
{
    Drawn(rect, false);
    painter_.fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), ToQColor(colour));
}

void QPainterSurface::CopyPicture(const PixelRect &rect, bool inverted)
{
    QRect r(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (tiled_ && !inverted && picture_ && !picture_->isNull()) {
        // A row's picture goes in as one copy with the first run on it that has nothing drawn to
        // its right yet, from there to the right edge; the later runs on it find it there bare
        // (nothing drawn since from their left edge on) and copy nothing.
        // Only a row's own band: a margin beside the grid spans every row.
        const bool row = rect.bottom - rect.top == glyphs_.cellHeight();
        EnterBand(rect);
        if (row && bareFrom_ != INT_MAX && rect.left >= bareFrom_) return;
        if (row && rect.left >= drawnRight_) {
            r.setRight(std::max(r.right(), painter_.device()->width() - 1));
            drawnRight_ = INT_MAX;
            bareFrom_ = rect.left;
        } else {
            Drawn(rect, false);
        }
    } else {
        Drawn(rect, false);
    }
    if (!picture_ || picture_->isNull()) {
        painter_.fillRect(r, inverted ? Qt::white : Qt::black);
        return;
    }
    const QRect from = r.translated(pictureOrigin_);
    // Outside the picture is black (inverted white), as an off-screen bitmap copy gives.
    if (!picture_->rect().contains(from)) painter_.fillRect(r, Qt::black);
    painter_.drawImage(r, *picture_, from);
    if (!inverted) return;
    // White minus each pixel, in place: no image made per selected run.
    const QPainter::CompositionMode mode = painter_.compositionMode();
    painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter_.fillRect(r, Qt::white);
    painter_.setCompositionMode(mode);
}

void QPainterSurface::DrawHorizontalLine(int x0, int x1, int y, Rgb colour)
{
    if (y >= bandTop_ && y < bandBottom_) drawnRight_ = bareFrom_ = INT_MAX;
    painter_.fillRect(QRect(x0, y, x1 - x0, 1), ToQColor(colour));
}

} // namespace vetra
