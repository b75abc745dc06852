#pragma once
// How pasted and stored text is shaped before it is sent: line ends and wrapping of long lines.
#include <string>
#include <string_view>

namespace vetra {

// Every CR LF becomes lineEnd; nothing else changes.
std::string ReplaceLineEnds(std::string_view text, std::string_view lineEnd);

// Wraps text into lines of at most width bytes, starting at column startColumn. Words (ASCII runs
// with one trailing space) and double-byte characters are never split; a unit longer than width
// goes on a line of its own. CR LF becomes lineEnd and starts a new line.
std::string WrapPaste(std::string_view text, int width, int startColumn, std::string_view lineEnd);

} // namespace vetra
