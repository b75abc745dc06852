#pragma once
// The menu bar from a parsed "UI": shown sub-menus and items in file order, hidden ones left out
// (their commands live on in the accelerator table), each item's action carrying its command
// number. Built at start-up and again after the hot-key dialog's OK.
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <map>
#include <vector>

#include "formats/MenuFile.h"
#include "shell/commands/CommandState.h"
#include "shell/commands/Commands.h"

namespace vetra {

struct MenuHooks {
    std::function<void(uint16_t command)> trigger;       // an item was chosen
    std::function<CommandState(uint16_t command)> state; // asked for each item before its menu shows
};

struct BuiltMenus {
    QMenuBar *bar = nullptr;       // the caller takes it (QMainWindow::setMenuBar)
    QMenu *editorMenu = nullptr;   // the sub-menu of position 5 as read from the file, or null
    std::vector<Accelerator> accelerators;
    std::multimap<uint16_t, QAction *> items; // every shown item by command

    // The first item of that command in tree order, or null.
    QAction *action(uint16_t command) const;
    // Sub-menu `item` (separators count) of top-level menu `position`, or null.
    QMenu *submenu(int position, int item) const;
};

inline constexpr int kEditorMenuPosition = 5;

BuiltMenus BuildMenus(const MenuFile &file, const MenuHooks &hooks, QWidget *parent = nullptr);

} // namespace vetra
