#include "shell/dialogs/WindowLock.h"
#include "platform/qt/UiLanguage.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"
#include "formats/AppConfig.h"
#include "shell/dialogs/WindowLockModel.h"

namespace vetra {

namespace {


} // namespace

PasswordDialog::PasswordDialog(const std::string &caption, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(UiProgramText(caption));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(UiProgramText(PasswordDialogText(caption))));
    field_ = new QLineEdit;
    field_->setEchoMode(QLineEdit::Password);
    field_->setMaxLength(kPasswordMaxLength);
    layout->addWidget(field_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setEnabled(false);
    connect(field_, &QLineEdit::textChanged, ok, [ok](const QString &t) { ok->setEnabled(!t.isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!field_->text().isEmpty()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

PasswordDialog::~PasswordDialog() { field_->clear(); }

std::string PasswordDialog::takeText()
{
    std::string text = ToProgramText(field_->text());
    field_->clear();
    return text;
}

std::optional<std::string> PasswordDialogAsker::askOnce(const std::string &caption)
{
    PasswordDialog dialog(caption);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.takeText();
}

void PasswordDialogAsker::showMismatch()
{
    QMessageBox::warning(nullptr, UiProgramText(PasswordErrorCaption()), UiProgramText(PasswordMismatchText()));
}

bool LockWindow(QMainWindow &frame, AppConfig &config, PasswordAsker *asker, std::function<bool()> ending)
{
    PasswordDialogAsker dialogs;
    if (!asker) asker = &dialogs;
    LockActions actions;
    Qt::WindowStates before = frame.windowState() & ~Qt::WindowMinimized;
    actions.hideWindow = [&frame] {
        if (QWidget *bar = frame.menuWidget()) bar->hide();
        frame.showMinimized();
    };
    // Back to the state before the lock (maximised stays maximised).
    actions.showWindow = [&frame, before] {
        if (QWidget *bar = frame.menuWidget()) bar->show();
        frame.setWindowState(before);
        frame.show();
        frame.raise();
        frame.activateWindow();
    };
    actions.ending = std::move(ending);
    return RunWindowLock(config, *asker, actions);
}

} // namespace vetra
