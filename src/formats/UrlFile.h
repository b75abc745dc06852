#pragma once
// Internet shortcut (".url") files of the favorites folder: initialisation-file text whose section
// "InternetShortcut" holds the page address under the key "URL".
#include <cstddef>
#include <string>
#include <string_view>

namespace vetra {

// The "URL" value of section "InternetShortcut" (section and key names compared without case,
// blanks around the value dropped), cut to at most `limit` bytes; empty when there is none.
std::string ShortcutUrl(std::string_view bytes, std::size_t limit);
// The whole file as the export writes it: "[InternetShortcut]" CR LF "URL=" and the URL, with no
// line end after it.
std::string ShortcutFileContent(std::string_view url);

// Whether an address taken from outside (a shortcut, a browser's bookmark) may become a web
// favorite: http, https and ftp pages and the board forms (telnet:, bbs:, ssh://, ws://, wss://),
// scheme in any letter case, with something after it and no control character. Everything else
// (javascript:, file:, data:, an address without a scheme) runs code or reads local files when
// clicked, so every import skips it.
bool IsImportableAddress(std::string_view url);

// The nine characters a Windows file name cannot hold become '-' (names of shared shortcuts).
std::string ShortcutFileName(std::string_view name);
// A name without the part after its last '.' (how folder and shortcut names show).
std::string WithoutExtension(std::string_view fileName);

} // namespace vetra
