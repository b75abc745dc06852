#include "platform/qt/QtText.h"

#include "core/CodePage.h"

namespace vetra {

QString FromProgramText(std::string_view bytes)
{
    const std::string utf8 = GbkToUtf8(bytes);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string ToProgramText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToGbk(std::string_view(utf8.constData(), size_t(utf8.size())));
}

} // namespace vetra
