#include "options/SettingsSheet.h"

#include <QDialogButtonBox>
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

void SettingsSheet::reject()
{
    if (!buttonsOn_) return; // Esc and the close button too, while a page edits
    QDialog::reject();
}

} // namespace vetra
