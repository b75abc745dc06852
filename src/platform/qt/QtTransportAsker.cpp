#include "platform/qt/QtTransportAsker.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace vetra {

void QtTransportAsker::AskHostKey(const HostKeyQuestion &q, std::function<void(HostKeyAnswer)> done)
{
    QMessageBox box(QMessageBox::Question, "SSH 主机密钥", QString::fromStdString(HostKeyQuestionText(q)),
                    QMessageBox::NoButton, parent_);
    QPushButton *cancel = box.addButton(QString::fromUtf8(kHostKeyButtons[0]), QMessageBox::RejectRole);
    QPushButton *once = box.addButton(QString::fromUtf8(kHostKeyButtons[1]), QMessageBox::AcceptRole);
    QPushButton *remember = box.addButton(QString::fromUtf8(kHostKeyButtons[2]), QMessageBox::AcceptRole);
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
    auto *box = new QMessageBox(QMessageBox::Warning, "连线", QString::fromStdString(message), QMessageBox::Ok, parent_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace vetra
