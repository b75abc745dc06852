#include "shell/dialogs/StandardButtonTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cstring>

namespace vetra {
namespace {

struct ButtonText {
    const char *english; // as Qt asks for it
    const char *chinese;
};

const ButtonText kButtonTexts[] = {
    {"OK", "确定"},          {"Cancel", "取消"},       {"&Yes", "是(&Y)"},        {"&No", "否(&N)"},
    {"Yes to &All", "全是(&A)"}, {"N&o to All", "全否(&O)"}, {"Apply", "应用"},     {"Close", "关闭"},
    {"Save", "保存"},        {"Save All", "全部保存"}, {"Open", "打开"},          {"Abort", "中止"},
    {"Retry", "重试"},       {"Ignore", "忽略"},       {"Help", "帮助"},          {"Reset", "重置"},
    {"Discard", "放弃"},     {"Don't Save", "不保存"}, {"Close without Saving", "关闭且不保存"},
    {"Restore Defaults", "恢复默认"},
};

} // namespace

QString StandardButtonTexts::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (!context || !sourceText || std::strcmp(context, "QPlatformTheme") != 0) return QString();
    for (const ButtonText &b : kButtonTexts)
        if (std::strcmp(b.english, sourceText) == 0) return QString::fromUtf8(b.chinese);
    return QString();
}

void InstallStandardButtonTexts()
{
    static StandardButtonTexts texts;
    QCoreApplication::installTranslator(&texts);
}

bool InstallChineseTexts()
{
    static QTranslator qtTexts;
    const bool loaded = qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded) QCoreApplication::installTranslator(&qtTexts);
    InstallStandardButtonTexts(); // installed last, so asked first
    return loaded;
}

} // namespace vetra
