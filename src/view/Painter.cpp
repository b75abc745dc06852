#include "view/Painter.h"

#include <algorithm>
#include <optional>

#include "conn/Link.h"
#include "core/CharAttr.h"
#include "core/CodeConverter.h"
#include "core/ScreenText.h"
#include "core/TermScreen.h"

namespace vetra {
namespace {

// IsDoubleByteLead for every column of a row in one scan.
struct LeadMap {
    explicit LeadMap(const TermLine &line, int cols)
    {
        for (int c = 0; c < cols;) {
            const uint8_t b = line.chars()[c];
            const bool isLead = BeginsPair(b);
            lead[c] = isLead;
            c += isLead ? 2 : 1;
        }
    }
    bool operator[](int c) const { return c >= 0 && c < TermScreen::kMaxCols && lead[c]; }
    bool lead[TermScreen::kMaxCols] = {};
};

bool TextHidden(const PaintSettings &p, uint8_t attr) { return Blinks(attr) && !p.blinkOn && !p.selectionActive; }

// One piece of text in one colour pair, filled behind as its mode asks.
void DrawPiece(DrawSurface &s, const PaintSettings &p, const PixelRect &rect, uint8_t attr, bool selected,
               const uint8_t *bytes, int n, unsigned extraFlags)
{
    const bool opaque = SetRunColors(s, p, attr, selected);
    if (!opaque) FillCellBackground(s, p, rect, attr, selected);
    DrawRunText(s, p, rect.left, rect.top, extraFlags | (opaque ? kTextOpaque : 0u), rect, bytes,
                TextHidden(p, attr) ? 0 : n);
}

bool Selected(const RowPaint &row, int c) { return c >= row.selected.begin && c < row.selected.end; }

int RowCols(const RowPaint &row) { return std::min(row.cols, row.line->cols()); }

} // namespace

bool SetRunColors(DrawSurface &s, const PaintSettings &p, uint8_t attr, bool selected)
{
    Rgb text = (*p.palette)[Foreground(attr)];
    Rgb back = (*p.palette)[Background(attr)];
    if (selected) {
        text = InvertRgb(text);
        back = InvertRgb(back);
    }
    s.SetColors(text, back);
    return !(p.picture && Background(attr) == 0);
}

void FillCellBackground(DrawSurface &s, const PaintSettings &p, const PixelRect &rect, uint8_t attr, bool selected)
{
    if (p.picture && Background(attr) == 0) s.CopyPicture(rect, selected);
    else s.FillRect(rect, (*p.palette)[Background(attr)]);
}

void DrawRunText(DrawSurface &s, const PaintSettings &p, int x, int y, unsigned flags, const PixelRect &rect,
                 const uint8_t *bytes, int n)
{
    // The surface decodes in the tab's form and converts each character it decodes.
    s.SetTextForm(p.form, p.displayConversion);
    s.DrawText(x, y, flags, rect, bytes, n);
}

void PaintRowRuns(DrawSurface &s, const PaintSettings &p, const ViewGeometry &g, const RowPaint &row)
{
    const TermLine &line = *row.line;
    const int cols = RowCols(row);
    const LeadMap lead(line, cols);
    const uint8_t *chars = line.chars();
    const uint8_t *attrs = line.attrs();
    const int cw = g.cellWidth;
    const int y0 = row.y, y1 = row.y + g.cellHeight;
    int x = g.originX;
    for (int a = 0; a < cols;) {
        const bool sel = Selected(row, a);
        int b = a + 1;
        while (b < cols && attrs[b] == attrs[a] && Selected(row, b) == sel) ++b;
        const int n = b - a;
        if (b < cols && lead[b - 1]) {
            // The character straddles two colours: whole in the right half's colours, then the
            // run clipped, so its left half comes out in the run's own.
            const PixelRect whole{x + (n - 1) * cw, y0, x + (n + 1) * cw, y1};
            DrawPiece(s, p, whole, attrs[b], Selected(row, b), chars + b - 1, 2, 0);
            DrawPiece(s, p, {x, y0, x + n * cw, y1}, attrs[a], sel, chars + a, n + 1, kTextClipped);
            x += (n + 1) * cw;
            a = b + 1;
            continue;
        }
        DrawPiece(s, p, {x, y0, x + n * cw, y1}, attrs[a], sel, chars + a, n, 0);
        x += n * cw;
        a = b;
    }
}

void PaintRowCells(DrawSurface &s, const PaintSettings &p, const ViewGeometry &g, const RowPaint &row)
{
    const TermLine &line = *row.line;
    const int cols = RowCols(row);
    const LeadMap lead(line, cols);
    const uint8_t *chars = line.chars();
    const uint8_t *attrs = line.attrs();
    const int cw = g.cellWidth;
    unsigned clip = 0; // once a split character was drawn, the rest of the row is clipped
    int x = g.originX;
    for (int c = 0; c < cols;) {
        // A lead byte in the last column has no second half in the row.
        const int w = lead[c] && c + 1 < cols ? 2 : 1;
        PixelRect rect{x, row.y, x + w * cw, row.y + g.cellHeight};
        if (w == 2 && (attrs[c + 1] != attrs[c] || Selected(row, c + 1) != Selected(row, c))) {
            DrawPiece(s, p, rect, attrs[c + 1], Selected(row, c + 1), chars + c, 2, clip);
            rect.right = x + cw;
            clip = kTextClipped;
        }
        DrawPiece(s, p, rect, attrs[c], Selected(row, c), chars + c, w, clip);
        x += w * cw;
        c += w;
    }
}

void PaintLinkUnderlines(DrawSurface &s, const PaintSettings &p, const ViewGeometry &g, const RowPaint &row)
{
    if (!row.line->hasLink || !p.linkKinds) return;
    const int cols = RowCols(row);
    const char *text = reinterpret_cast<const char *>(row.line->chars());
    for (const LinkSpan &link : FindLinks(*p.linkKinds, row.line->chars(), cols)) {
        const int start = std::clamp(link.start, 0, cols);
        const int n = std::clamp(link.length, 0, cols - start);
        const int kind = KindOf(*p.linkKinds, std::string_view(text + start, size_t(n)));
        if (kind < 0) continue;
        const int x0 = g.originX + start * g.cellWidth;
        s.DrawHorizontalLine(x0, x0 + n * g.cellWidth, row.y + g.cellHeight - 1, (*p.linkKinds)[size_t(kind)].colour);
    }
}

void PaintView(DrawSurface &s, const PaintSettings &p, const ViewGeometry &g, const TermScreen *screen,
               const NormalSelection &sel, int clientWidth, int clientHeight, int firstRow, int lastRow)
{
    if (!screen) {
        FillCellBackground(s, p, {0, 0, clientWidth, clientHeight}, 0, false);
        return;
    }
    const int rows = screen->rows, cols = screen->cols;
    firstRow = std::max(0, firstRow);
    lastRow = std::min(rows - 1, lastRow);
    for (int k = firstRow; k <= lastRow; ++k) {
        const int i = screen->viewTop + k;
        const TermLine *line = screen->line(i);
        if (!line) continue;
        // A marked line is painted from a copy with its colours changed; the buffer keeps the host's.
        std::optional<TermLine> marked;
        if (const int mark = p.lineMark && *p.lineMark ? (*p.lineMark)(*line) : 0) {
            marked.emplace(line->cols());
            marked->assignFrom(*line);
            uint8_t *a = marked->attrs();
            for (int c = 0; c < marked->cols(); ++c)
                a[c] = mark == 1 ? uint8_t((a[c] & ~0x70) | ((p.markBackground & 7) << 4)) : uint8_t((a[c] & ~0x0F) | 0x08);
            line = &*marked;
        }
        const RowPaint row{line, cols, g.originY + k * g.cellHeight, SelectedColumns(sel, i, cols)};
        if (p.cellPainter) PaintRowCells(s, p, g, row);
        else PaintRowRuns(s, p, g, row);
        if (p.underlineLinks) PaintLinkUnderlines(s, p, g, row);
    }
    const int yEnd = g.originY + rows * g.cellHeight;
    const int xEnd = g.originX + cols * g.cellWidth;
    const PixelRect margins[] = {{0, 0, clientWidth, g.originY},
                                 {0, yEnd, clientWidth, clientHeight},
                                 {0, g.originY, g.originX, yEnd},
                                 {xEnd, g.originY, clientWidth, yEnd}};
    for (const PixelRect &m : margins)
        if (!m.empty()) FillCellBackground(s, p, m, 0, false);
}

std::vector<PixelRect> ChangedRowRects(TermScreen &screen, const ViewGeometry &g)
{
    std::vector<PixelRect> out;
    const int first = screen.localMode ? 0 : screen.screenTop;
    const int last = screen.localMode ? screen.lastLine : screen.screenTop + screen.rows - 1;
    for (int i = first; i <= last; ++i) {
        TermLine *line = screen.line(i);
        if (!line || !line->dirty) continue;
        const int k = i - screen.viewTop;
        if (k >= 0 && k < screen.rows) {
            const int y = g.originY + k * g.cellHeight;
            const int l = std::max(0, line->dirtyMin - 1);
            const int r = std::min(screen.cols - 1, int(line->dirtyMax));
            out.push_back({g.originX + l * g.cellWidth, y, g.originX + (r + 1) * g.cellWidth, y + g.cellHeight});
            out.push_back({g.originX, y + g.cellHeight - 1, g.originX + screen.cols * g.cellWidth, y + g.cellHeight});
        }
        line->clearMarks();
    }
    return out;
}

std::vector<PixelRect> BlinkRects(const TermScreen &screen, const ViewGeometry &g)
{
    std::vector<PixelRect> out;
    for (int k = 0; k < screen.rows; ++k) {
        const TermLine *line = screen.line(screen.viewTop + k);
        if (!line) continue;
        const int cols = std::min(screen.cols, line->cols());
        const LeadMap lead(*line, cols);
        const uint8_t *attrs = line->attrs();
        for (int a = 0; a < cols;) {
            if (!Blinks(attrs[a])) {
                ++a;
                continue;
            }
            int b = a + 1;
            while (b < cols && attrs[b] == attrs[a]) ++b;
            const int from = a > 0 && lead[a - 1] ? a - 1 : a;  // starts on a second half
            const int to = lead[b - 1] && b < cols ? b + 1 : b; // ends on a first half
            const int y = g.originY + k * g.cellHeight;
            out.push_back({g.originX + from * g.cellWidth, y, g.originX + to * g.cellWidth, y + g.cellHeight});
            a = b;
        }
    }
    return out;
}

RowSpan RowsOfRect(const PixelRect &rect, const ViewGeometry &g, int rows)
{
    if (rect.empty() || g.cellHeight <= 0) return {};
    auto rowAt = [&](int y) {
        const int dy = y - g.originY;
        return dy < 0 ? (dy - g.cellHeight + 1) / g.cellHeight : dy / g.cellHeight;
    };
    return {std::max(0, rowAt(rect.top)), std::min(rows - 1, rowAt(rect.bottom - 1))};
}

} // namespace vetra
