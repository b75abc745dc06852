#include "view/QPainterSurface.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>

#include "core/CodeConverter.h"
#include "core/ScreenText.h"
#include "view/BoxGlyphs.h"
#include "view/TermFont.h"

namespace vetra {

namespace {
constexpr quint32 kUnknown = 0xFFFFFFFF;
}

QColor ToQColor(Rgb c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

void GlyphCache::SetFont(const QFont &font)
{
    font_ = font;
    raw_ = QRawFont::fromFont(font);
    ascent_ = QFontMetrics(font).ascent();
    cellHeight_ = MeasureCell(font).height;
    bmp_.assign(0x10000, kUnknown);
    others_.clear();
}

quint32 GlyphCache::GlyphOf(char32_t ch)
{
    if (ch < 0x10000 && !bmp_.empty() && bmp_[ch] != kUnknown) return bmp_[ch];
    if (ch >= 0x10000)
        if (auto it = others_.find(ch); it != others_.end()) return it->second;
    quint32 glyph = 0;
    if (raw_.isValid()) {
        const QString s = QString::fromUcs4(&ch, 1);
        QList<quint32> idx = raw_.glyphIndexesForString(s);
        if (idx.size() == 1) glyph = idx[0];
    }
    if (ch < 0x10000 && !bmp_.empty()) bmp_[ch] = glyph;
    else others_.emplace(ch, glyph);
    return glyph;
}

void QPainterSurface::DrawText(int x, int y, unsigned flags, const PixelRect &rect, const uint8_t *bytes, int n)
{
    const QRect r(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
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

// Not in the terminal font: Qt finds a font that has it. Its glyph is centred in the character's
// cells and narrowed to fit them, so it neither spills into the next character nor leaves half
// of a double-byte character empty.
void QPainterSurface::DrawFallbackGlyph(int cellX, qreal baseline, int boxWidth, char32_t ch)
{
    const QString text = QString::fromUcs4(&ch, 1);
    QFont font = glyphs_.font(); // the glyph's own width, without the face's letter spacing
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
    painter_.save();
    painter_.setFont(font);
    painter_.translate(cellX + boxWidth / 2.0, baseline);
    if (advance > boxWidth) painter_.scale(boxWidth / advance, 1.0);
    painter_.drawText(QPointF(-advance / 2, 0), text);
    painter_.restore();
}

void QPainterSurface::FillRect(const PixelRect &rect, Rgb colour)
{
    painter_.fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), ToQColor(colour));
}

void QPainterSurface::CopyPicture(const PixelRect &rect, bool inverted)
{
    const QRect r(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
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
    painter_.fillRect(QRect(x0, y, x1 - x0, 1), ToQColor(colour));
}

} // namespace vetra
