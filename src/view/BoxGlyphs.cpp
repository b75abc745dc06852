#include "view/BoxGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

namespace vetra {
namespace {

enum Weight : char { kNone = '0', kLight = '1', kHeavy = '2', kDouble = '3' };

// The arms of U+2500-U+256C from the cell's centre: left, right, up, down.
constexpr std::array<const char *, 0x6D> kArms = {
    "1100", "2200", "0011", "0022", "1100", "2200", "0011", "0022", // ─━│┃┄┅┆┇
    "1100", "2200", "0011", "0022", "0101", "0201", "0102", "0202", // ┈┉┊┋┌┍┎┏
    "1001", "2001", "1002", "2002", "0110", "0210", "0120", "0220", // ┐┑┒┓└┕┖┗
    "1010", "2010", "1020", "2020", "0111", "0211", "0121", "0112", // ┘┙┚┛├┝┞┟
    "0122", "0221", "0212", "0222", "1011", "2011", "1021", "1012", // ┠┡┢┣┤┥┦┧
    "1022", "2021", "2012", "2022", "1101", "2101", "1201", "2201", // ┨┩┪┫┬┭┮┯
    "1102", "2102", "1202", "2202", "1110", "2110", "1210", "2210", // ┰┱┲┳┴┵┶┷
    "1120", "2120", "1220", "2220", "1111", "2111", "1211", "2211", // ┸┹┺┻┼┽┾┿
    "1121", "1112", "1122", "2121", "1221", "2112", "1212", "2221", // ╀╁╂╃╄╅╆╇
    "2212", "2122", "1222", "2222", "1100", "2200", "0011", "0022", // ╈╉╊╋╌╍╎╏
    "3300", "0033", "0301", "0103", "0303", "3001", "1003", "3003", // ═║╒╓╔╕╖╗
    "0310", "0130", "0330", "3010", "1030", "3030", "0311", "0133", // ╘╙╚╛╜╝╞╟
    "0333", "3011", "1033", "3033", "3301", "1103", "3303", "3310", // ╠╡╢╣╤╥╦╧
    "1130", "3330", "3311", "1133", "3333",                         // ╨╩╪╫╬
};

// Dashed lines: how many dashes a cell holds.
int DashesOf(char32_t ch)
{
    switch (ch) {
    case 0x2504: case 0x2505: case 0x2506: case 0x2507: return 3;
    case 0x2508: case 0x2509: case 0x250A: case 0x250B: return 4;
    case 0x254C: case 0x254D: case 0x254E: case 0x254F: return 2;
    default: return 0;
    }
}

struct Pen {
    QPainter &painter;
    QColor colour;
    void Fill(int x0, int y0, int x1, int y1) const
    {
        if (x1 < x0) std::swap(x0, x1);
        if (y1 < y0) std::swap(y0, y1);
        painter.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), colour);
    }
};

void DrawLines(const Pen &pen, const char *arms, int dashes, const QRect &box)
{
    const int light = std::max(1, box.height() / 16), heavy = std::max(light + 1, light * 2);
    const int gap = std::max(light + 1, box.height() / 10); // half the distance of a double line's two strokes
    const int cx = box.left() + box.width() / 2, cy = box.top() + box.height() / 2;
    const int left = box.left(), right = box.left() + box.width(), top = box.top(), bottom = box.top() + box.height();
    const char l = arms[0], r = arms[1], u = arms[2], d = arms[3];
    const auto width = [&](char w) { return w == kHeavy ? heavy : light; };
    const bool hDouble = l == kDouble || r == kDouble, vDouble = u == kDouble || d == kDouble;

    if (dashes) { // a straight dashed line: `dashes` strokes with gaps between, edge to edge
        const bool horizontal = l != kNone;
        const int t = width(horizontal ? l : u), length = horizontal ? box.width() : box.height();
        for (int i = 0; i < dashes; ++i) {
            const int a = length * i / dashes, b = length * (2 * i + 1) / (2 * dashes) + length / (4 * dashes);
            if (horizontal) pen.Fill(left + a, cy - t / 2, left + b, cy - t / 2 + t);
            else pen.Fill(cx - t / 2, top + a, cx - t / 2 + t, top + b);
        }
        return;
    }
    // A single or heavy arm runs from the centre to its edge. Meeting a double line, it stops at
    // the near stroke where the double line goes on past it (a T), and reaches the far stroke
    // where the double line turns or ends there (a corner).
    const auto single = [&](char w, bool horizontal, int from, int to) {
        const int t = width(w);
        if (horizontal) pen.Fill(from, cy - t / 2, to, cy - t / 2 + t);
        else pen.Fill(cx - t / 2, from, cx - t / 2 + t, to);
    };
    const bool hThrough = l == kDouble && r == kDouble, vThrough = u == kDouble && d == kDouble;
    const int toH = vDouble ? (vThrough ? gap : -gap) : 0, toV = hDouble ? (hThrough ? gap : -gap) : 0;
    // Without double lines the arms meet in a square as wide as the widest arm across.
    const auto across = [&](char a, char b) {
        return std::max(a == kLight || a == kHeavy ? width(a) : 0, b == kLight || b == kHeavy ? width(b) : 0);
    };
    const int vw = across(u, d), hw = across(l, r);
    if (l != kNone && l != kDouble) single(l, true, left, vDouble ? cx - toH + light : vw ? cx - vw / 2 + vw : cx);
    if (r != kNone && r != kDouble) single(r, true, vDouble ? cx + toH : vw ? cx - vw / 2 : cx, right);
    if (u != kNone && u != kDouble) single(u, false, top, hDouble ? cy - toV + light : hw ? cy - hw / 2 + hw : cy);
    if (d != kNone && d != kDouble) single(d, false, hDouble ? cy + toV : hw ? cy - hw / 2 : cy, bottom);
    // A double arm is two strokes; each stops where it meets the perpendicular double arm on its
    // side, or turns the corner when only the other side has one.
    const auto stop = [&](bool near, bool far) { return near ? gap : far ? -gap : 0; };
    if (l == kDouble) {
        pen.Fill(left, cy - gap, cx - stop(u == kDouble, d == kDouble) + light, cy - gap + light);
        pen.Fill(left, cy + gap, cx - stop(d == kDouble, u == kDouble) + light, cy + gap + light);
    }
    if (r == kDouble) {
        pen.Fill(cx + stop(u == kDouble, d == kDouble), cy - gap, right, cy - gap + light);
        pen.Fill(cx + stop(d == kDouble, u == kDouble), cy + gap, right, cy + gap + light);
    }
    if (u == kDouble) {
        pen.Fill(cx - gap, top, cx - gap + light, cy - stop(l == kDouble, r == kDouble) + light);
        pen.Fill(cx + gap, top, cx + gap + light, cy - stop(r == kDouble, l == kDouble) + light);
    }
    if (d == kDouble) {
        pen.Fill(cx - gap, cy + stop(l == kDouble, r == kDouble), cx - gap + light, bottom);
        pen.Fill(cx + gap, cy + stop(r == kDouble, l == kDouble), cx + gap + light, bottom);
    }
}

// ╭╮╯╰ and ╱╲╳: drawn smooth.
void DrawCurve(QPainter &painter, char32_t ch, const QRect &box, const QColor &colour)
{
    const qreal light = std::max(1, box.height() / 16);
    const qreal cx = box.left() + box.width() / 2 + 0.5 * (int(light) % 2), cy = box.top() + box.height() / 2 + 0.5 * (int(light) % 2);
    const qreal l = box.left(), r = box.left() + box.width(), t = box.top(), b = box.top() + box.height();
    const qreal radius = std::min(box.width(), box.height()) / 2.0;
    QPainterPath path;
    switch (ch) {
    case 0x256D: path.moveTo(r, cy); path.lineTo(cx + radius, cy); path.quadTo(cx, cy, cx, cy + radius); path.lineTo(cx, b); break;
    case 0x256E: path.moveTo(l, cy); path.lineTo(cx - radius, cy); path.quadTo(cx, cy, cx, cy + radius); path.lineTo(cx, b); break;
    case 0x256F: path.moveTo(l, cy); path.lineTo(cx - radius, cy); path.quadTo(cx, cy, cx, cy - radius); path.lineTo(cx, t); break;
    case 0x2570: path.moveTo(r, cy); path.lineTo(cx + radius, cy); path.quadTo(cx, cy, cx, cy - radius); path.lineTo(cx, t); break;
    case 0x2571: path.moveTo(l, b); path.lineTo(r, t); break;
    case 0x2572: path.moveTo(l, t); path.lineTo(r, b); break;
    case 0x2573: path.moveTo(l, b); path.lineTo(r, t); path.moveTo(l, t); path.lineTo(r, b); break;
    default: return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(path, QPen(colour, light, Qt::SolidLine, Qt::FlatCap));
    painter.restore();
}

// U+2580-U+259F: eighths, halves, shades and quadrants of the cell.
bool DrawBlock(const Pen &pen, char32_t ch, const QRect &box)
{
    const int l = box.left(), t = box.top(), w = box.width(), h = box.height(), r = l + w, b = t + h;
    const int mx = l + w / 2, my = t + h / 2;
    if (ch >= 0x2581 && ch <= 0x2588) { // lower eighths, to the full block
        pen.Fill(l, b - h * int(ch - 0x2580) / 8, r, b);
        return true;
    }
    if (ch >= 0x2589 && ch <= 0x258F) { // left seven eighths down to one eighth
        pen.Fill(l, t, l + w * int(0x2590 - ch) / 8, b);
        return true;
    }
    if (ch >= 0x2591 && ch <= 0x2593) { // light, medium and dark shade
        QColor c = pen.colour;
        c.setAlphaF(0.25 * int(ch - 0x2590));
        pen.painter.fillRect(box, c);
        return true;
    }
    // Quadrants: upper left, upper right, lower left, lower right.
    static constexpr uint8_t kQuadrants[] = {0b0010, 0b0001, 0b1000, 0b1011, 0b1001, 0b1110, 0b1101, 0b0100,
                                             0b0110, 0b0111};
    switch (ch) {
    case 0x2580: pen.Fill(l, t, r, my); return true;
    case 0x2590: pen.Fill(mx, t, r, b); return true;
    case 0x2594: pen.Fill(l, t, r, t + std::max(1, h / 8)); return true;
    case 0x2595: pen.Fill(r - std::max(1, w / 8), t, r, b); return true;
    default: break;
    }
    if (ch < 0x2596) return false;
    const uint8_t q = kQuadrants[ch - 0x2596]; // bit 0 lower right, 1 lower left, 2 upper right, 3 upper left
    if (q & 8) pen.Fill(l, t, mx, my);
    if (q & 4) pen.Fill(mx, t, r, my);
    if (q & 2) pen.Fill(l, my, mx, b);
    if (q & 1) pen.Fill(mx, my, r, b);
    return true;
}

} // namespace

bool DrawBoxGlyph(QPainter &painter, char32_t ch, const QRect &box, const QColor &colour)
{
    if (!IsBoxGlyph(ch) || box.isEmpty()) return false;
    const Pen pen{painter, colour};
    if (ch >= 0x2580) return DrawBlock(pen, ch, box);
    if (ch < 0x2500 + kArms.size()) {
        DrawLines(pen, kArms[ch - 0x2500], DashesOf(ch), box);
        return true;
    }
    if (ch >= 0x256D && ch <= 0x2573) {
        DrawCurve(painter, ch, box, colour);
        return true;
    }
    // Half lines U+2574-U+257F (╴ and its kin, common in Big5 art): the arms they have.
    static constexpr const char *kHalves[] = {"1000", "0010", "0100", "0001", "2000", "0020",
                                              "0200", "0002", "1200", "0012", "2100", "0021"};
    if (ch >= 0x2574 && ch <= 0x257F) {
        DrawLines(pen, kHalves[ch - 0x2574], 0, box);
        return true;
    }
    return false;
}

} // namespace vetra
