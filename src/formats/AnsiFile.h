#pragma once
// ".ans" files of the ANSI editor: text and SGR sequences, exactly what copy with colours makes
// of the whole picture. Reading feeds the bytes to an editor screen as if they were typed.
#include <cstddef>
#include <string>
#include <string_view>

namespace vetra {

class TermScreen;

// Larger files are refused: the editor holds at most 32767 lines of 200 cells, and even with a
// colour change at every cell that stays far below this.
inline constexpr std::size_t kMaxAnsiFileBytes = 64u << 20;

// The bytes as the editor is fed them: a lone LF (not after a CR) becomes CR, so files with Unix
// line ends give the same picture; CR LF stays.
std::string AnsiFeedBytes(std::string_view file);

// The file of an editor screen. Save leaves out the blank lines at the end of the buffer (but
// always keeps line 0); Save as writes every line of the buffer.
std::string AnsiFileText(const TermScreen &screen, bool dropTrailingBlankLines);

} // namespace vetra
