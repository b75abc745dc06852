#pragma once
// Everything a host can change, as one comparable string: every cell, optionally the change marks,
// the cursor, the attribute and saved state, and the collector.
#include <string>

#include "core/Interpreter.h"

inline std::string ScreenSnapshot(const vetra::TermScreen &s, const vetra::SeqCollector &seq, bool withMarks)
{
    std::string out;
    for (int i = 0; i <= s.lastLine; ++i) {
        const vetra::TermLine *l = s.line(i);
        out.append(reinterpret_cast<const char *>(l->chars()), l->cols());
        out.append(reinterpret_cast<const char *>(l->attrs()), l->cols());
        if (withMarks)
            for (int v : {int(l->dirty), int(l->dirtyMin), int(l->dirtyMax)}) out += std::to_string(v) + ",";
        out.push_back('\n');
    }
    for (int v : {s.cursorX, s.cursorY, s.scrollTop, s.scrollBottom, int(s.curAttr), int(s.inverseOn), s.savedX,
                  s.savedY, int(s.savedAttr), int(s.insertMode), s.lineCount, s.viewTop, seq.writePos,
                  int(seq.inEscape)})
        out += std::to_string(v) + ",";
    return out;
}
