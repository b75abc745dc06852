#include "shell/dialogs/FindCommand.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/CommandIds.h"
#include "platform/qt/QtText.h"
#include "shell/commands/Commands.h"
#include "shell/dialogs/FindDialog.h"
#include "shell/frame/MainFrame.h"
#include "view/BbsView.h"

namespace vetra {

FindCommand::FindCommand(MainFrame &frame, BbsView &view) : QObject(&frame), frame_(frame), view_(view)
{
    showNotFound = [this](const QString &text) {
        QMessageBox::information(&frame_, QString::fromUtf8(kProductTitle), text);
    };
    frame_.commands().addHandler(kCmdFind, [this] { open(); });
}

void FindCommand::open()
{
    const TabObject *tab = frame_.currentTab();
    if (!tab) return;
    const bool page = IsWebState(tab->tabState());
    if (!page) view_.StartFind(); // a web page keeps its own place
    if (dialog_) {
        dialog_->wholeBufferBox()->setEnabled(!page); // a page has no scroll-back to search
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    dialog_ = new FindDialog(view_.lastFindText(), &frame_);
    dialog_->wholeBufferBox()->setEnabled(!page);
    dialog_->onFindNext = [this](const FindDialogModel &m) {
        const QString notFound = QCoreApplication::translate("vetra::FindCommand", "未找到 %1").arg(FromProgramText(m.text));
        QPointer<FindCommand> self(this);
        TabObject *tab = frame_.currentTab();
        // A page that searches itself answers later; the dialog may be gone by then.
        if (tab && tab->findInPage(m.text, m.matchCase, m.down, [self, notFound](bool found) {
                if (self && !found) self->showNotFound(notFound);
            }))
            return;
        if (!view_.connection()) return;
        if (!view_.FindNext(m.query())) showNotFound(notFound);
    };
    // Closing the dialog ends a page's search, and its highlights with it.
    connect(dialog_, &QObject::destroyed, this, [this] {
        if (TabObject *tab = frame_.currentTab()) (void)tab->findInPage({}, false, true, nullptr);
    });
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
    dialog_->textField()->setFocus();
    dialog_->textField()->selectAll();
}

} // namespace vetra
