// The menu bar as the frame runs it: every item carries its command number in its data; the
// frame dispatches the chosen one and sets enabled and checked state before a menu shows.
#include <QMenu>
#include <QMenuBar>

#include "shell/Commands.h"
#include "shell/MainFrame.h"

namespace vetra {
namespace {

bool CommandOf(const QAction *a, uint16_t &command)
{
    bool ok = false;
    int value = a->data().toInt(&ok);
    if (!ok || value <= 0 || value > 0xFFFF || a->menu() || a->isSeparator()) return false;
    command = uint16_t(value);
    return true;
}

} // namespace

void MainFrame::applyMenuState(QMenu *menu)
{
    for (QAction *a : menu->actions()) {
        uint16_t command;
        if (!CommandOf(a, command)) continue;
        CommandState s = commands_->state(command);
        a->setEnabled(s.enabled);
        a->setCheckable(s.checkable);
        if (s.checkable) a->setChecked(s.checked);
    }
}

void MainFrame::watchMenu(QMenu *menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { applyMenuState(menu); });
    for (QAction *a : menu->actions())
        if (a->menu()) watchMenu(a->menu());
}

void MainFrame::attachMenuBar(QMenuBar *bar)
{
    setMenuBar(bar); // the old bar goes with it
    for (QAction *top : bar->actions())
        if (top->menu()) watchMenu(top->menu());
    connect(bar, &QMenuBar::triggered, this, [this](QAction *a) {
        uint16_t command;
        if (CommandOf(a, command)) commands_->dispatch(command);
    });
}

} // namespace vetra
