#pragma once
// The program speaks Chinese throughout, so the standard dialog buttons (OK, Cancel, Yes, No
// and the rest that Qt names itself) carry Chinese captions too, with or without Qt's own
// translation files installed.
#include <QTranslator>

namespace vetra {

class StandardButtonTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
};

// Installs one translator for the application's lifetime.
void InstallStandardButtonTexts();

// Qt's own Chinese texts (the font, file, colour and message dialogs), when the translation files
// are installed, and then the button texts above, which take precedence. False when Qt's files
// were not found: the dialogs then keep Qt's English apart from the buttons.
bool InstallChineseTexts();

} // namespace vetra
