#pragma once
// The clipboard as the view uses it: text of a tab's screen form (GB, the program code page, or
// Big5) in and out, Unicode on the clipboard itself, and whether what it holds is a block this
// program copied.
#include <string>

#include "core/SiteCodePage.h"

namespace vetra {

// Refused (false) for empty text. Lines go onto the clipboard with LF ends, as the programs here
// expect them; the paste side turns them back into CR LF.
[[nodiscard]] bool WriteClipboard(const std::string &text, ScreenForm form = ScreenForm::Gb);
// Empty when the clipboard holds no text.
// Other programs here end lines with LF alone; the paste paths take CR LF as the line end, as
// every clipboard text and text file of the Windows original carries it. A CR LF stays as it is.
std::string WithCrLf(const std::string &text);

// Lines of text from other programs come with CR LF ends, however they were written.
std::string ReadClipboard(ScreenForm form = ScreenForm::Gb);

// The X11 primary selection: what the mouse selected last, pasted by a middle click. Where the
// platform has no such selection, writing does nothing and reading gives nothing.
void WritePrimarySelection(const std::string &text, ScreenForm form = ScreenForm::Gb);
std::string ReadPrimarySelection(ScreenForm form = ScreenForm::Gb);

// Set after a Copy; cleared as soon as anyone else replaces the clipboard.
bool ClipboardIsBlock();
void SetClipboardIsBlock(bool block);

} // namespace vetra
