#include "platform/qt/QtTransportAsker.h"
#include "platform/qt/UiLanguage.h"

#include <algorithm>

#include <QInputDialog>
#include <QLineEdit>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vetra {

void QtTransportAsker::AskHostKey(const HostKeyQuestion &q, std::function<void(HostKeyAnswer)> done)
{
    const QString where = QString::fromStdString(q.host) + (q.port == 22 ? QString() : QString(":%1").arg(q.port));
    const QString text = QCoreApplication::translate("vetra::QtTransportAsker", "主机 %1 的密钥不在 %2 中。\n%3 密钥指纹 %4\n请与主机公布的指纹核对后再接受。")
                             .arg(where, QString::fromStdString(q.knownHostsFile), QString::fromStdString(q.keyType),
                                  QString::fromStdString(q.fingerprint));
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("vetra::QtTransportAsker", "SSH 主机密钥"), text,
                    QMessageBox::NoButton, parent_);
    QPushButton *cancel = box.addButton(UiText(kHostKeyButtons[0]), QMessageBox::RejectRole);
    QPushButton *once = box.addButton(UiText(kHostKeyButtons[1]), QMessageBox::AcceptRole);
    QPushButton *remember = box.addButton(UiText(kHostKeyButtons[2]), QMessageBox::AcceptRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == remember) done(HostKeyAnswer::AcceptAndRemember);
    else if (box.clickedButton() == once) done(HostKeyAnswer::AcceptOnce);
    else done(HostKeyAnswer::Cancel);
}

void QtTransportAsker::AskSecret(const std::string &title, const std::string &prompt, bool echo,
                                 std::function<void(std::optional<std::string>)> done)
{
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setLabelText(QString::fromStdString(prompt));
    dialog.setTextEchoMode(echo ? QLineEdit::Normal : QLineEdit::Password);
    dialog.setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    // Wide enough for its title and a host's prompt line without cutting either (the dialog's own
    // layout sizes it from its fields, so the field is what is widened).
    if (auto *field = dialog.findChild<QLineEdit *>())
        field->setMinimumWidth(std::max(320, dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 120));
    const bool ok = dialog.exec() == QDialog::Accepted;
    QString text = dialog.textValue();
    dialog.setTextValue(QString(text.size(), QChar(' '))); // the field's copy, overwritten
    std::optional<std::string> answer;
    if (ok) answer = text.toStdString();
    text.fill(QChar(0));
    done(std::move(answer));
    if (answer) WipeSecret(*answer);
}

void QtTransportAsker::Tell(const std::string &message)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QCoreApplication::translate("vetra::QtTransportAsker", "连线"), QString::fromStdString(message), QMessageBox::Ok, parent_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace vetra
