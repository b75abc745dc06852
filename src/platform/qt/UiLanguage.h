#pragma once
// The interface language: simplified Chinese (the source language, no translation loaded),
// traditional Chinese or English, chosen by the setting or else by the locale, fixed at start-up.
#include <QString>
#include <cstdint>
#include <string_view>

namespace vetra {

enum class UiLanguage : uint8_t { Simplified = 1, Traditional = 2, English = 3 };

// A POSIX locale name as in LANG ("zh_TW.UTF-8", "en_US", "C"): zh_CN, zh_SG, plain zh, C and
// POSIX are simplified; zh_TW, zh_HK, zh_MO and the Hant script traditional; the rest English.
UiLanguage LanguageForLocale(const QString &posixName);
// The locale that names the messages' language: LC_ALL, then LC_MESSAGES, then LANG.
QString MessagesLocale();
// The stored setting (0 follows the locale, 1-3 name a language; anything else follows too).
UiLanguage ChooseLanguage(uint8_t setting, const QString &posixName);

// "zh_TW" or "en"; empty for simplified. Names the translation files and "UI.<suffix>".
QString LanguageSuffix(UiLanguage language);

// The shipped file of a language beside the simplified one: the suffix goes before the name's
// last extension, or after a name without one ("help.html" -> "help.zh_TW.html", "BBSList" ->
// "BBSList.zh_TW", "BBSList.shipped" -> "BBSList.zh_TW.shipped"). `path` itself for simplified,
// and when the language's file is not there.
QString FileInLanguage(const QString &path, UiLanguage language);

// Loads the program's translation from `folder` (vetra_<suffix>.qm) and Qt's own for the same
// language, and installs both for the application's lifetime. Simplified loads nothing. False
// when the program's file was missing or unreadable (the interface then stays simplified).
bool InstallTranslations(UiLanguage language, const QString &folder);
// The language installed (Simplified until InstallTranslations succeeded).
UiLanguage CurrentLanguage();

// A text marked with VETRA_TR_NOOP below Qt, in the interface language.
QString UiText(const char *context, const char *utf8);
// The same in the shared context "vetra"; the second takes it as program text (GBK), as models
// that hand their texts to the screen in the code page do. Any other text comes back as it is.
QString UiText(const char *utf8);
QString UiProgramText(std::string_view programText);

} // namespace vetra
