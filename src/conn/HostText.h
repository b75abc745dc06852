#pragma once
// Text a host hands the program to show in a dialog of its own (an SSH keyboard-interactive
// prompt): the host chooses every byte of it.
#include <cstddef>
#include <string>
#include <string_view>

namespace vetra {

inline constexpr std::size_t kPromptBytesMax = 1024;
inline constexpr int kPromptLinesMax = 12;

// The text made fit for a dialog: valid UTF-8 (each byte that does not start a whole character
// becomes U+FFFD), no control characters but line ends and TABs (a CR LF or lone CR is a line
// end), at most kPromptLinesMax lines and kPromptBytesMax bytes, with "…" where it was cut.
std::string PromptForDialog(std::string_view raw);

} // namespace vetra
