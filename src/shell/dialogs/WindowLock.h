#pragma once
// The window lock on the real window: minimised with its menu bar removed while the password
// dialog asks again and again. The dialog is application-modal, so the window takes no command,
// hot key or tab click, while the event loop keeps the connections and the instance channel going.
#include <QDialog>
#include <functional>

#include "formats/Password.h"

class QMainWindow;
class QLineEdit;

namespace vetra {

struct AppConfig;

// Locks `frame` until the right password; false when the user cancelled the first question.
// The asker of this run is used, or PasswordDialogAsker when none is installed.
bool LockWindow(QMainWindow &frame, AppConfig &config, PasswordAsker *asker = nullptr,
                std::function<bool()> ending = {});

// A masked entry of at most kPasswordMaxLength characters; OK only with text in the field.
class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    // `caption`: program code page; it also picks the text above the field.
    explicit PasswordDialog(const std::string &caption, QWidget *parent = nullptr);
    ~PasswordDialog() override;
    // The entry in the program code page; the field is cleared.
    std::string takeText();

private:
    QLineEdit *field_;
};

class PasswordDialogAsker : public PasswordAsker {
public:
    std::optional<std::string> askOnce(const std::string &caption) override;
    void showMismatch() override;
};

} // namespace vetra
