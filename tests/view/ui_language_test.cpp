#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/qt/UiLanguage.h"

using namespace vetra;

namespace {

const QString kShipped = QStringLiteral(VETRA_BINARY_DIR "/bin/translations");

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Sets an environment variable for one scope, putting back what was there.
class EnvVar {
public:
    EnvVar(const char *name, const char *value) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value) qputenv(name, value); else qunsetenv(name);
    }
    ~EnvVar()
    {
        if (had_) qputenv(name_, old_); else qunsetenv(name_);
    }

private:
    const char *name_;
    bool had_;
    QByteArray old_;
};

} // namespace

TEST(UiLanguage, LocaleNamesTheLanguage)
{
    const struct {
        const char *locale;
        UiLanguage language;
    } cases[] = {
        {"zh_CN.UTF-8", UiLanguage::Simplified}, {"zh_SG", UiLanguage::Simplified},
        {"zh", UiLanguage::Simplified},          {"zh_CN.GB18030", UiLanguage::Simplified},
        {"C", UiLanguage::Simplified},           {"C.UTF-8", UiLanguage::Simplified},
        {"POSIX", UiLanguage::Simplified},       {"", UiLanguage::Simplified},
        {"zh_TW.UTF-8", UiLanguage::Traditional}, {"zh_HK.BIG5-HKSCS", UiLanguage::Traditional},
        {"zh_MO", UiLanguage::Traditional},      {"zh_Hant_TW", UiLanguage::Traditional},
        {"zh_tw.big5", UiLanguage::Traditional}, {"en_US.UTF-8", UiLanguage::English},
        {"en_GB", UiLanguage::English},          {"de_DE@euro", UiLanguage::English},
        {"ja_JP.eucJP", UiLanguage::English},    {"Chinese", UiLanguage::English},
    };
    for (const auto &c : cases) EXPECT_EQ(LanguageForLocale(U(c.locale)), c.language) << c.locale;
}

TEST(UiLanguage, SettingWinsOverTheLocale)
{
    EXPECT_EQ(ChooseLanguage(0, "zh_TW.UTF-8"), UiLanguage::Traditional);
    EXPECT_EQ(ChooseLanguage(1, "en_US.UTF-8"), UiLanguage::Simplified);
    EXPECT_EQ(ChooseLanguage(2, "C"), UiLanguage::Traditional);
    EXPECT_EQ(ChooseLanguage(3, "zh_CN.UTF-8"), UiLanguage::English);
    EXPECT_EQ(ChooseLanguage(9, "en_US"), UiLanguage::English) << "an unknown setting follows the locale";
}

// The help page and the shipped site list are found in the interface language beside the
// simplified file; a language whose file is missing gets the simplified one.
TEST(UiLanguage, FileInLanguageFindsTheTranslatedFileBesideTheSimplified)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString d = dir.path() + "/";
    ASSERT_TRUE(QDir(d).mkdir("v.1"));
    for (const char *name : {"help.html", "help.zh_TW.html", "help.en.html", "BBSList", "BBSList.zh_TW",
                             "BBSList.shipped", "BBSList.en.shipped", ".rc", ".rc.en", "v.1/BBSList", "v.1/BBSList.en"}) {
        QFile f(d + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        const char *name;
        UiLanguage language;
        const char *found;
    } cases[] = {
        {"help.html", UiLanguage::Simplified, "help.html"},
        {"help.html", UiLanguage::Traditional, "help.zh_TW.html"},
        {"help.html", UiLanguage::English, "help.en.html"},
        {"BBSList", UiLanguage::Traditional, "BBSList.zh_TW"},
        {"BBSList", UiLanguage::English, "BBSList"}, // none shipped: the simplified list
        {"BBSList.shipped", UiLanguage::English, "BBSList.en.shipped"},
        {"BBSList.shipped", UiLanguage::Traditional, "BBSList.shipped"},
        {".rc", UiLanguage::English, ".rc.en"}, // a leading dot is no extension
        {"v.1/BBSList", UiLanguage::English, "v.1/BBSList.en"}, // nor a dot in a folder's name
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileInLanguage(d + c.name, c.language), d + c.found) << c.name << " " << int(c.language);
}

TEST(UiLanguage, MessagesLocaleTakesTheFirstSetOfLcAllLcMessagesLang)
{
    EnvVar all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "zh_CN.UTF-8");
    EXPECT_EQ(MessagesLocale(), "zh_CN.UTF-8");
    {
        EnvVar m("LC_MESSAGES", "zh_TW.UTF-8");
        EXPECT_EQ(MessagesLocale(), "zh_TW.UTF-8");
        EnvVar a("LC_ALL", "en_US.UTF-8");
        EXPECT_EQ(MessagesLocale(), "en_US.UTF-8");
    }
    EnvVar empty("LC_ALL", ""); // set but empty counts as unset
    EXPECT_EQ(MessagesLocale(), "zh_CN.UTF-8");
}

// One process, languages in turn: the program's texts and Qt's own follow each installed one.
TEST(UiLanguage, InstalledTranslationsReachMarkedAndQtTexts)
{
    ASSERT_TRUE(QDir(kShipped).exists("vetra_en.qm")) << "built by the vetra target";
    EXPECT_EQ(UiText("跟随系统"), U("跟随系统")) << "nothing installed: the source text";
    EXPECT_TRUE(InstallTranslations(UiLanguage::Simplified, "/nonexistent"));
    EXPECT_EQ(CurrentLanguage(), UiLanguage::Simplified);

    EXPECT_FALSE(InstallTranslations(UiLanguage::English, "/nonexistent")) << "a missing file is reported";
    EXPECT_EQ(CurrentLanguage(), UiLanguage::Simplified);
    EXPECT_EQ(UiText("跟随系统"), U("跟随系统"));

    ASSERT_TRUE(InstallTranslations(UiLanguage::Traditional, kShipped));
    EXPECT_EQ(CurrentLanguage(), UiLanguage::Traditional);
    EXPECT_EQ(UiText("跟随系统"), U("跟隨系統"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), U("取消")) << "qtbase_zh_TW";
    EXPECT_EQ(UiText("NoSuchContext", "跟随系统"), U("跟随系统")) << "the context is part of the key";

    ASSERT_TRUE(InstallTranslations(UiLanguage::English, kShipped));
    EXPECT_EQ(UiText("跟随系统"), "Follow the system");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel") << "Qt's Chinese is gone";
}
