#include "shell/frame/AddressCompleter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

#include "platform/qt/QtText.h"
#include "shell/history/History.h"

namespace vetra {

AddressCompleter::AddressCompleter(QComboBox *bar, Source source, QObject *parent)
    : QObject(parent), bar_(bar), field_(bar->lineEdit()), source_(std::move(source)), list_(new QListWidget)
{
    list_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    list_->setAttribute(Qt::WA_ShowWithoutActivating);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setMouseTracking(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setTextElideMode(Qt::ElideRight);
    connect(list_, &QListWidget::entered, this, [this](const QModelIndex &i) { list_->setCurrentRow(i.row()); });
    connect(list_, &QListWidget::clicked, this, [this](const QModelIndex &i) { rowClicked(i.row()); });
    if (field_) {
        connect(field_, &QLineEdit::textEdited, this, &AddressCompleter::textEdited);
        field_->installEventFilter(this);
        // The editable bar keeps the focus itself and hands keys and focus changes to its
        // field directly, past any filter; so both are watched.
        bar_->installEventFilter(this);
    }
}

AddressCompleter::~AddressCompleter()
{
    close();
    delete list_;
}

bool AddressCompleter::isShowing() const { return list_->isVisible(); }

void AddressCompleter::close()
{
    if (!list_->isVisible()) return;
    list_->hide();
    qApp->removeEventFilter(this);
}

void AddressCompleter::textEdited()
{
    std::string typed = ToProgramText(field_->text());
    std::vector<std::string> matches = CompletionOrder(source_(), typed);
    if (matches.empty()) {
        close();
        return;
    }
    list_->clear();
    for (const std::string &m : matches) list_->addItem(FromProgramText(m));
    showBelowField();
}

void AddressCompleter::showBelowField()
{
    if (bar_->view()->isVisible()) {
        // Closing the drop-down may change the field; the typed text and caret stay.
        QString text = field_->text();
        bar_->hidePopup();
        field_->setText(text);
        field_->setCursorPosition(int(text.size()));
    }
    QPoint below = field_->mapToGlobal(QPoint(0, field_->height() + kGap));
    list_->setGeometry(below.x(), below.y(), field_->width(), kHeight);
    if (!list_->isVisible()) {
        list_->show();
        qApp->installEventFilter(this);
    }
}

void AddressCompleter::select(int row)
{
    if (row < 0 || row >= list_->count()) return;
    list_->setCurrentRow(row);
    field_->setText(list_->item(row)->text());
    field_->setCursorPosition(int(field_->text().size()));
}

void AddressCompleter::rowClicked(int row)
{
    select(row);
    close();
    if (navigate) navigate();
}

bool AddressCompleter::fieldKey(int key)
{
    switch (key) {
    case Qt::Key_Up: select(std::max(0, list_->currentRow() - 1)); return true;
    case Qt::Key_Down: select(std::min(list_->count() - 1, list_->currentRow() + 1)); return true;
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: close(); return false; // the address bar navigates
    default: return false;
    }
}

bool AddressCompleter::outsidePress(QObject *watched, QEvent *event) const
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress: {
        auto *w = qobject_cast<QWidget *>(watched);
        return !w || (w != list_ && !list_->isAncestorOf(w));
    }
    default: return false;
    }
}

bool AddressCompleter::eventFilter(QObject *watched, QEvent *event)
{
    if (!list_->isVisible()) return QObject::eventFilter(watched, event);
    bool ours = watched == field_ || watched == bar_;
    if (ours && event->type() == QEvent::KeyPress) return fieldKey(static_cast<QKeyEvent *>(event)->key());
    if ((ours && event->type() == QEvent::FocusOut) || event->type() == QEvent::ApplicationDeactivate ||
        outsidePress(watched, event))
        close();
    return QObject::eventFilter(watched, event);
}

} // namespace vetra
