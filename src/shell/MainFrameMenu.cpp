// The main menu and the accelerators, built from the data folder's "UI".
#include <QFile>
#include <QMenuBar>

#include "core/AppPaths.h"
#include "formats/MenuFile.h"
#include "shell/Commands.h"
#include "shell/MainFrame.h"
#include "shell/MenuBuilder.h"

namespace vetra {

bool MainFrame::buildMainMenu()
{
    std::string path = Paths().dataDir + "UI";
    if (!QFile(QString::fromStdString(path)).open(QIODevice::ReadOnly)) return false;
    MenuFile file;
    ReadMenuFile(path, file); // a damaged file gives what was read before the damage
    MenuHooks hooks;
    hooks.trigger = [this](uint16_t command) { commands_->dispatch(command); };
    hooks.state = [this](uint16_t command) { return commands_->state(command); };
    BuiltMenus built = BuildMenus(file, hooks, this);
    setMenuBar(built.bar); // the old bar goes with it
    editorMenu_ = built.editorMenu;
    commands_->setAccelerators(built.accelerators, stringAccelerators_);
    return true;
}

void MainFrame::setStringAccelerators(std::vector<Accelerator> accelerators)
{
    stringAccelerators_ = std::move(accelerators);
    commands_->setAccelerators(commands_->menuAccelerators(), stringAccelerators_);
}

} // namespace vetra
