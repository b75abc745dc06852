#pragma once
// An ANSI editor document: a connection without a host whose every byte goes to its own screen.
// Keys, Enter, joins, colours of a selection, loading and saving; no window.
#include <cstdint>
#include <string>
#include <string_view>

#include "conn/TelnetConn.h"

namespace vetra {

inline bool IsEditor(const TelnetConn &conn) { return conn.state == kStateLocal; }

// A new editor tab named `name` (program text, in the interface language), made current. It has no
// file yet: its address stays empty until it is saved or loaded. Null when no tab could be made.
TelnetConn *NewEditorTab(ConnContext &context, const std::string &name);
inline bool EditorHasFile(const TelnetConn &conn) { return !conn.url.empty(); }

// Feeds a file's bytes into the document (line ends as the editor reads them), then shows it from
// its top with the cursor at (0, 0). The document counts as unchanged afterwards.
void LoadIntoEditor(TelnetConn &conn, std::string_view fileBytes);

// The document as a file, without its trailing blank lines (Save and Save as alike).
std::string EditorFileText(const TelnetConn &conn);
// After a successful write: the document is unchanged from now on.
void MarkEditorSaved(TelnetConn &conn);
// Whether the picture differs from what was last loaded or saved.
bool EditorModified(const TelnetConn &conn);

// Command 32800: 48 blank lines of the current size, cursor and view at the top.
void ClearEditor(TelnetConn &conn);

// The file name after the last folder separator.
std::string FileNameOf(const std::string &path);

// The editor's own meaning of a key; false for keys that fall through to typing. Page Up and
// Page Down are the view's (it scrolls). Changed cells are marked for repainting.
bool EditorKeyDown(TelnetConn &conn, uint16_t vk);

} // namespace vetra
