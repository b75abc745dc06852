#include "platform/qt/UiLanguage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/qt/QtText.h"

namespace vetra {
namespace {

UiLanguage g_current = UiLanguage::Simplified;

} // namespace

UiLanguage LanguageForLocale(const QString &posixName)
{
    // language[_territory][.codeset][@modifier]
    QString name = posixName.section('.', 0, 0).section('@', 0, 0);
    if (name.isEmpty() || name == "C" || name == "POSIX") return UiLanguage::Simplified;
    const QString language = name.section('_', 0, 0).toLower();
    if (language != "zh") return UiLanguage::English;
    for (const QString &part : name.split('_').mid(1)) {
        const QString p = part.toUpper();
        if (p == "TW" || p == "HK" || p == "MO" || p == "HANT") return UiLanguage::Traditional;
    }
    return UiLanguage::Simplified;
}

QString MessagesLocale()
{
    for (const char *var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(var);
        if (!value.isEmpty()) return value;
    }
    return QString();
}

UiLanguage ChooseLanguage(uint8_t setting, const QString &posixName)
{
    if (setting >= 1 && setting <= 3) return static_cast<UiLanguage>(setting);
    return LanguageForLocale(posixName);
}

QString LanguageSuffix(UiLanguage language)
{
    switch (language) {
    case UiLanguage::Traditional: return QStringLiteral("zh_TW");
    case UiLanguage::English: return QStringLiteral("en");
    case UiLanguage::Simplified: break;
    }
    return QString();
}

QString FileInLanguage(const QString &path, UiLanguage language)
{
    const QString suffix = LanguageSuffix(language);
    if (suffix.isEmpty()) return path;
    const qsizetype slash = path.lastIndexOf('/');
    const qsizetype dot = path.lastIndexOf('.');
    // A dot that starts the name (".hidden") is no extension.
    const bool extension = dot > slash + 1;
    const QString translated = extension ? path.left(dot) + '.' + suffix + path.mid(dot) : path + '.' + suffix;
    return QFileInfo(translated).isFile() ? translated : path;
}

bool InstallTranslations(UiLanguage language, const QString &folder)
{
    if (language == UiLanguage::Simplified) return true;
    static QTranslator program;
    static QTranslator qt;
    if (!program.load("vetra_" + LanguageSuffix(language), folder)) return false;
    // Qt's own dialogs in the same language; Debian's qt6-translations-l10n holds them. English
    // is Qt's source language and needs none.
    QCoreApplication::removeTranslator(&qt);
    if (language == UiLanguage::Traditional &&
        qt.load("qtbase_zh_TW", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    QCoreApplication::installTranslator(&program);
    g_current = language;
    return true;
}

UiLanguage CurrentLanguage() { return g_current; }

QString UiText(const char *context, const char *utf8)
{
    return QCoreApplication::translate(context, utf8);
}

QString UiText(const char *utf8) { return QCoreApplication::translate("vetra", utf8); }

QString UiProgramText(std::string_view programText)
{
    const QString text = FromProgramText(programText);
    // Simplified: the text as it is, without the round trip through UTF-8.
    if (g_current == UiLanguage::Simplified) return text;
    return QCoreApplication::translate("vetra", text.toUtf8().constData());
}

} // namespace vetra
