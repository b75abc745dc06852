#pragma once
// Program text (code-page bytes) as Qt strings, for the file names and addresses handed to Qt.
#include <QString>
#include <string>

namespace vetra {

QString FromProgramText(const std::string &bytes);

} // namespace vetra
