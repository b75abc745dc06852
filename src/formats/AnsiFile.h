#pragma once
// ".ans" files of the ANSI editor: text and SGR sequences, exactly what copy with colours makes
// of the whole picture. Reading feeds the bytes to an editor screen as if they were typed.
#include <cstddef>
#include <string>
#include <string_view>

namespace vetra {

class TermScreen;

// Larger files are refused: no real picture comes near it (a full screen with a colour change
// at every cell is about 40 KB), and what would fill the editor's 32767 lines is not a picture.
inline constexpr std::size_t kMaxAnsiFileBytes = 8u << 20;

// The bytes as the editor is fed them: a lone LF (not after a CR) becomes CR, so files with Unix
// line ends give the same picture; CR LF stays.
std::string AnsiFeedBytes(std::string_view file);

// The file of an editor screen. Save leaves out the blank lines at the end of the buffer (but
// always keeps line 0); Save as writes every line of the buffer.
std::string AnsiFileText(const TermScreen &screen, bool dropTrailingBlankLines);

} // namespace vetra
