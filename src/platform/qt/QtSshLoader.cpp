#include "platform/qt/QtSshLoader.h"

#include <QtGlobal>

#include "platform/qt/ModuleLoader.h"
#include "platform/qt/ssh/SshModule.h"

namespace vetra {
namespace {

struct SshModule {
    NewSshTransportFunction make = nullptr;
    EndAfterSshWorkersFunction end = nullptr;
};

bool g_tried = false;
SshModule g_module;

const SshModule &LoadSsh()
{
    if (g_tried) return g_module;
    g_tried = true;
    QString why;
    auto make = reinterpret_cast<NewSshTransportFunction>(LoadModuleSymbol(kSshModuleName, kNewSshTransportSymbol, &why));
    auto end = reinterpret_cast<EndAfterSshWorkersFunction>(LoadModuleSymbol(kSshModuleName, kEndAfterSshWorkersSymbol, &why));
    if (make && end) g_module = {make, end};
    else qWarning("SSH is unavailable: %s", qPrintable(why));
    return g_module;
}

} // namespace

std::unique_ptr<Transport> NewSshTransport(SocketListener &listener, TransportAsker *asker)
{
    const SshModule &module = LoadSsh();
    return std::unique_ptr<Transport>(module.make ? module.make(&listener, asker) : nullptr);
}

int EndAfterSshWorkers(int code)
{
    return g_module.end ? g_module.end(code) : code;
}

bool SshModuleLoaded() { return g_module.make != nullptr; }

} // namespace vetra
