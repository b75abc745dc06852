#include "FindCommand.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

#include "platform/CommandIds.h"
#include "platform/qt/QtText.h"
#include "shell/dialogs/FindDialog.h"
#include "shell/frame/MainFrame.h"
#include "view/BbsView.h"

namespace vetra {

void InstallFindCommand(MainFrame &frame, BbsView &view)
{
    auto dialog = std::make_shared<QPointer<FindDialog>>();
    frame.commands().addHandler(kCmdFind, [&frame, &view, dialog] {
        const TabObject *tab = frame.currentTab();
        if (!tab || IsWebState(tab->tabState())) return; // a web page finds in its own page
        view.StartFind();
        if (*dialog) {
            (*dialog)->raise();
            (*dialog)->activateWindow();
            return;
        }
        auto *d = new FindDialog(view.lastFindText(), &frame);
        d->onFindNext = [&frame, &view](const FindDialogModel &m) {
            if (!view.connection()) return;
            if (!view.FindNext(m.query()))
                QMessageBox::information(&frame, QString::fromUtf8(kProductTitle), FromProgramText(m.notFoundText()));
        };
        *dialog = d;
        d->show();
        d->raise();
        d->activateWindow();
        d->textField()->setFocus();
        d->textField()->selectAll();
    });
}

} // namespace vetra
