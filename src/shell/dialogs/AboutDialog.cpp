#include "shell/dialogs/AboutDialog.h"

#include <QCoreApplication>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/frame/MainFrame.h"

namespace vetra {

namespace {

QString AboutText()
{
    return QString::fromUtf8(kProductTitle) +
           QCoreApplication::translate("AboutDialog", "\n\n中文 BBS 与网页浏览客户端\n多分页 Telnet 连线、ANSI 彩色编辑、站点收藏与网页浏览\n\n"
                             "Qt ") +
           QString::fromLatin1(qVersion());
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("关于这个软件"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *icon = new QLabel;
    icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *text = new QLabel(AboutText());
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(text, 1);
    layout->addLayout(row);

    auto *buttons = new QDialogButtonBox;
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    QPushButton *copy = buttons->addButton(tr("复制信息"), QDialogButtonBox::ActionRole);
    QPushButton *qt = buttons->addButton(tr("关于 Qt"), QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(copy, &QPushButton::clicked, this, [] { QApplication::clipboard()->setText(AboutText()); });
    connect(qt, &QPushButton::clicked, this, [this] { QMessageBox::aboutQt(this); });
    layout->addWidget(buttons);
}

void ShowAboutDialog(QWidget *parent)
{
    AboutDialog dialog(parent);
    dialog.exec();
}

} // namespace vetra
