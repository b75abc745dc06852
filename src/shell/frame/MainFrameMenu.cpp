// The main menu and the accelerators, built from the data folder's "UI".
#include <QIcon>
#include <QMenuBar>

#include "core/AppPaths.h"
#include "core/DataFile.h"
#include "formats/MenuFile.h"
#include "platform/CommandIds.h"
#include "shell/commands/Commands.h"
#include "shell/frame/MainFrame.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UiLanguage.h"
#include "shell/commands/MenuBuilder.h"
#include "platform/qt/QtPictures.h"

namespace vetra {

bool MainFrame::buildMainMenu()
{
    const std::string path = MenuFileFor(Paths().dataDir, LanguageSuffix(CurrentLanguage()).toStdString());
    std::string bytes; // a folder, FIFO or unreadable file is a missing one
    if (!ReadWholeFile(path, kMenuFileLimit, bytes)) return false;
    MenuFile file;
    (void)ParseMenuFile(bytes, file); // a damaged file gives what was read before the damage
    MenuHooks hooks;
    hooks.trigger = [this](uint16_t command) { commands_->dispatch(command); };
    hooks.state = [this](uint16_t command) { return commands_->state(command); };
    BuiltMenus built = BuildMenus(file, hooks, this);
    setMenuBar(built.bar); // the old bar goes with it
    editorMenu_ = built.editorMenu;
    placeHistoryMenu();
    commands_->setAccelerators(built.accelerators, stringAccelerators_);
    return true;
}

void MainFrame::placeHistoryMenu()
{
    if (!historyMenu_) {
        historyMenu_ = new QMenu(this);
        historyMenu_->setObjectName("HistoryMenu");
    }
    QList<QAction *> top = menuBar()->actions();
    if (top.size() <= kEditorMenuPosition) return;
    QAction *old = top[kEditorMenuPosition];
    historyMenu_->setTitle(old->text());
    menuBar()->insertMenu(old, historyMenu_);
    menuBar()->removeAction(old); // the editor's menu lives on as the editor tabs' context menu
}

void MainFrame::setHistoryMenu(const std::vector<std::pair<std::string, int>> &namesAndIcons)
{
    if (!historyMenu_) placeHistoryMenu();
    if (!historyMenu_) return;
    historyMenu_->clear();
    uint16_t command = kCmdHistoryFirst;
    for (const auto &[name, icon] : namesAndIcons) {
        QAction *a = historyMenu_->addAction(QIcon(StripImage(icons_, icons_.width() / 16, icon)),
                                             FromProgramText(name));
        connect(a, &QAction::triggered, this, [this, command] { commands_->dispatch(command); });
        ++command;
    }
}

void MainFrame::setStringAccelerators(std::vector<Accelerator> accelerators)
{
    stringAccelerators_ = std::move(accelerators);
    commands_->setAccelerators(commands_->menuAccelerators(), stringAccelerators_);
}

} // namespace vetra
