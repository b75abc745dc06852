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

} // namespace vetra
