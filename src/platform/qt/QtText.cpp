#include "platform/qt/QtText.h"

#include "core/CodePage.h"

namespace vetra {

QString FromProgramText(const std::string &bytes)
{
    return QString::fromStdString(GbkToUtf8(bytes));
}

} // namespace vetra
