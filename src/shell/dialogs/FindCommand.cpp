#include "shell/dialogs/FindCommand.h"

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
    if (!tab || IsWebState(tab->tabState())) return; // the web engine offers no find of its own yet
    view_.StartFind();
    if (dialog_) {
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    dialog_ = new FindDialog(view_.lastFindText(), &frame_);
    dialog_->onFindNext = [this](const FindDialogModel &m) {
        if (!view_.connection()) return;
        if (!view_.FindNext(m.query())) showNotFound(FromProgramText(m.notFoundText()));
    };
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
    dialog_->textField()->setFocus();
    dialog_->textField()->selectAll();
}

} // namespace vetra
