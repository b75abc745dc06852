#include "editor/ColourBarModel.h"

#include <algorithm>

#include "core/AnsiText.h"

namespace vetra {

void ColourBarModel::Apply(TelnetConn &conn, BarPart part) const
{
    if (conn.state != kStateLocal) return;
    TermScreen &s = conn.screen;
    s.curAttr = attr();
    const auto spans = SelectionSpans({conn.selStart.col, conn.selStart.line}, {conn.selEnd.col, conn.selEnd.line},
                                      conn.selBlock, s.cols);
    for (const LineSpan &span : spans) {
        TermLine *line = s.line(span.line);
        if (!line) continue;
        uint8_t *attrs = line->attrs();
        for (int c = std::max(span.begin, 0); c < std::min(span.end, line->cols()); ++c) {
            switch (part) {
            case BarPart::Foreground: attrs[c] = CharAttr((attrs[c] & 0xF0) | (barFg & 15)); break;
            case BarPart::Background: attrs[c] = CharAttr((attrs[c] & 0x8F) | (barBg & 7) << 4); break;
            case BarPart::Blink: attrs[c] = CharAttr(barBlink ? attrs[c] | kBlink : attrs[c] & ~kBlink); break;
            }
        }
        line->markRow();
    }
}

std::string ColourBarModel::SendBoth() const
{
    const CharAttr now = attr();
    // The colours complemented and bright and blink off: every field differs, so all are named.
    const CharAttr before = CharAttr(~now & 0x77);
    return AttrTransition(before, now).substr(1); // without ESC, keeping "["
}

std::string ColourBarModel::SendForegroundOnly() const
{
    std::string s = "[";
    if (barBlink) s += "5;";
    if (barFg > 7) s += "1;";
    s += std::to_string(30 + barFg % 8) + "m";
    return s;
}

std::string ColourBarModel::SendBackgroundOnly() const { return "[" + std::to_string(40 + barBg) + "m"; }

} // namespace vetra
