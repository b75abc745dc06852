#include "view/Selection.h"

#include <algorithm>

#include "core/AnsiText.h"
#include "core/TermScreen.h"

namespace vetra {

NormalSelection NormaliseSelection(SelPoint start, SelPoint end, bool block)
{
    NormalSelection s;
    s.empty = start == end;
    s.block = block;
    if (block) {
        s.r0 = std::min(start.line, end.line);
        s.r1 = std::max(start.line, end.line);
        s.c0 = std::min(start.col, end.col);
        s.c1 = std::max(start.col, end.col);
        return s;
    }
    if (end.line < start.line || (end.line == start.line && end.col < start.col)) std::swap(start, end);
    s.r0 = start.line;
    s.c0 = start.col;
    s.r1 = end.line;
    s.c1 = end.col;
    return s;
}

ColumnRange SelectedColumns(const NormalSelection &sel, int line, int cols)
{
    if (sel.empty || line < sel.r0 || line > sel.r1) return {};
    int b = sel.block || line == sel.r0 ? sel.c0 : 0;
    int e = sel.block || line == sel.r1 ? sel.c1 : cols;
    b = std::clamp(b, 0, cols);
    e = std::clamp(e, 0, cols);
    return {b, std::max(b, e)};
}

std::string SelectionText(const TermScreen &screen, SelPoint start, SelPoint end, bool block)
{
    const NormalSelection sel = NormaliseSelection(start, end, block);
    std::string out;
    if (sel.empty) return out;
    for (int i = sel.r0; i <= sel.r1; ++i) {
        if (i > sel.r0) out += "\r\n";
        const TermLine *line = screen.line(i);
        if (!line) continue;
        const ColumnRange r = SelectedColumns(sel, i, line->cols());
        int e = r.end;
        while (e > r.begin && line->chars()[e - 1] == ' ') --e;
        out.append(reinterpret_cast<const char *>(line->chars()) + r.begin, size_t(e - r.begin));
    }
    return out;
}

std::string SelectionText(const TelnetConn &conn)
{
    return SelectionText(conn.screen, conn.selStart, conn.selEnd, conn.selBlock);
}

std::string SelectionAnsiText(const TelnetConn &conn)
{
    return SelectionAnsiText(conn.screen, {conn.selStart.col, conn.selStart.line},
                             {conn.selEnd.col, conn.selEnd.line}, conn.selBlock);
}

bool ContainsSgr(const std::string &text)
{
    for (size_t i = text.find("\x1b["); i != std::string::npos; i = text.find("\x1b[", i + 1)) {
        size_t j = i + 2;
        while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == ';')) ++j;
        if (j < text.size() && text[j] == 'm') return true;
    }
    return false;
}

std::string ReplaceSgrEscapes(const std::string &text, const std::string &replacement)
{
    if (replacement.empty()) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') out += replacement;
        else out += text[i];
    }
    return out;
}

} // namespace vetra
