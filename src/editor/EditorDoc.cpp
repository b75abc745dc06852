#include "editor/EditorDoc.h"

#include <algorithm>

#include "conn/VirtualKey.h"
#include "formats/AnsiFile.h"

namespace vetra {
namespace {

bool LeadAt(const TermScreen &s, int col)
{
    const TermLine *l = s.line(s.cursorY);
    return l && col >= 0 && col < l->cols() && IsDoubleByteLead(*l, col);
}

// A key repaints at least the cursor line.
void MarkCursorLine(TermScreen &s)
{
    if (TermLine *l = s.cursorLine()) l->markRow();
}

} // namespace

TelnetConn *NewEditorTab(ConnContext &context, const std::string &name)
{
    TelnetConn *conn = OpenConnection(context, "", name, "", "");
    if (conn) MarkEditorSaved(*conn);
    return conn;
}

void LoadIntoEditor(TelnetConn &conn, std::string_view fileBytes)
{
    const std::string bytes = AnsiFeedBytes(fileBytes);
    // Painted once at the end, not once a line.
    ScreenObserver *observer = conn.screen.observer;
    conn.screen.observer = nullptr;
    conn.FeedLocal(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    TermScreen &s = conn.screen;
    s.viewTop = 0;
    s.cursorX = 0;
    s.cursorY = 0;
    conn.screen.observer = observer;
    if (observer) {
        observer->UpdateScrollBar();
        observer->PlaceCaret();
        observer->RepaintAll();
    }
    MarkEditorSaved(conn);
}

std::string EditorFileText(const TelnetConn &conn)
{
    // Blank lines at the end are never the picture; a file of 47 empty lines is a surprise.
    return AnsiFileText(conn.screen, true);
}

void MarkEditorSaved(TelnetConn &conn) { conn.editorSavedText = AnsiFileText(conn.screen, true); }

bool EditorModified(const TelnetConn &conn)
{
    return IsEditor(conn) && AnsiFileText(conn.screen, true) != conn.editorSavedText;
}

void ClearEditor(TelnetConn &conn)
{
    TermScreen &s = conn.screen;
    s.cursorX = 0;
    s.cursorY = 0;
    s.viewTop = 0;
    s.Resize(48, s.cols, s.rows);
    for (int i = 0; i <= s.lastLine; ++i) {
        if (TermLine *l = s.line(i)) {
            l->clear();
            l->markRow();
        }
    }
    s.viewTop = 0;
    if (s.observer) {
        s.observer->UpdateScrollBar();
        s.observer->PlaceCaret();
        s.observer->RepaintAll();
    }
}

std::string FileNameOf(const std::string &path)
{
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool EditorKeyDown(TelnetConn &conn, uint16_t key)
{
    TermScreen &s = conn.screen;
    const SiteSettings &site = conn.settings;
    const int x = s.cursorX;
    switch (key) {
    case vk::kBack: {
        const int n = site.dbcsBackspace && x > 1 && LeadAt(s, x - 2) ? 2 : 1;
        s.Backspace(n);
        MarkCursorLine(s);
        return true;
    }
    case vk::kTab:
        conn.SendRaw("        ");
        MarkCursorLine(s);
        return true;
    case vk::kHome:
        s.cursorX = 0;
        break;
    case vk::kEnd: s.EndOfText(); break;
    case vk::kLeft: s.CursorLeft(site.dbcsArrows && x > 1 && LeadAt(s, x - 2) ? 2 : 1); break;
    case vk::kRight: s.CursorRight(site.dbcsArrows && LeadAt(s, x) ? 2 : 1); break;
    case vk::kUp: s.CursorUp(1); break;
    case vk::kDown: s.CursorDown(1); break;
    case vk::kInsert: s.insertMode = !s.insertMode; break;
    case vk::kDelete:
        s.DeleteChars(site.dbcsDelete && LeadAt(s, x) ? 2 : 1);
        MarkCursorLine(s);
        return true;
    default: return false;
    }
    if (s.observer) s.observer->PlaceCaret();
    return true;
}

} // namespace vetra
