#include "platform/qt/QtPlatform.h"

#include "platform/Platform.h"
#include "platform/qt/QtNetwork.h"
#include "platform/qt/QtShell.h"
#include "platform/qt/QtSound.h"

namespace vetra {

void InstallQtPlatform()
{
    static QtNetwork network;
    static QtSound sound;
    static QtShell shell;
    Platform &p = CurrentPlatform();
    p.network = &network;
    p.sound = &sound;
    p.shell = &shell;
}

} // namespace vetra
