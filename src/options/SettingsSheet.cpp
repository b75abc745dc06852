#include "options/SettingsSheet.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vetra {

SettingsSheet::SettingsSheet(const QString &title, QWidget *parent)
    : QDialog(parent), tabs_(new QTabWidget), buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel))
{
    setWindowTitle(title);
    auto *box = new QVBoxLayout(this);
    box->addWidget(tabs_);
    box->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &SettingsSheet::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &SettingsSheet::reject);
}

void SettingsSheet::addPage(QWidget *page, SheetPage *binding, const QString &caption)
{
    insertPage(tabs_->count(), page, binding, caption);
}

void SettingsSheet::insertPage(int index, QWidget *page, SheetPage *binding, const QString &caption)
{
    tabs_->insertTab(index, page, caption);
    pages_.insert(pages_.begin() + std::clamp<long>(index, 0, long(pages_.size())), {page, binding});
}

void SettingsSheet::setSheetButtonsEnabled(bool on)
{
    buttonsOn_ = on;
    for (QAbstractButton *b : buttons_->buttons()) b->setEnabled(on);
}

void SettingsSheet::accept()
{
    if (!buttonsOn_) return;
    if (canAccept && !canAccept()) return;
    for (auto &[page, binding] : pages_)
        if (binding) binding->applyPage();
    QDialog::accept();
}

void SettingsSheet::keyPressEvent(QKeyEvent *e)
{
    if (!buttonsOn_ && e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

void SettingsSheet::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (focused_ || !tabs_->currentWidget()) return;
    focused_ = true;
    for (QWidget *w : tabs_->currentWidget()->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void SettingsSheet::closeEvent(QCloseEvent *e)
{
    if (!buttonsOn_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

} // namespace vetra
