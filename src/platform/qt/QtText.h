#pragma once
// Program text (code-page bytes) as Qt strings and back: the one crossing between the program's
// text and Qt, for everything shown in or taken from a widget, file name or address handed to Qt.
#include <QString>
#include <string>
#include <string_view>

namespace vetra {

QString FromProgramText(std::string_view bytes);
// A character the code page lacks becomes '?'.
std::string ToProgramText(const QString &text);

} // namespace vetra
