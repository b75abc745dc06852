/*
 * Forwards calls to entry points resolved at run time from one module. Whichever forwarding call
 * comes first triggers the load, and its outcome, good or bad, stays in file-level state for the
 * rest of the run. The two query functions only read that state and never start a load.
 */
#include "platform/qt/QtNetLoader.h"

#include <QtGlobal>

#include "platform/qt/ModuleLoader.h"
#include "platform/qt/net/NetModule.h"

namespace vetra {
namespace {

struct NetModule {
    NewWebSocketTransportFunction webSocket = nullptr;
    SetWebSocketPingMsFunction pingMs = nullptr;
    NewPictureFetchFunction picture = nullptr;
};

bool g_tried = false;
NetModule g_module;
QString g_why; // why the module could not be loaded

const NetModule &LoadNet()
{
    // Marked before the attempt, so a failure is not retried: later calls get the empty table
    // without a second warning.
    if (g_tried) return g_module;
    g_tried = true;
    QString why;
    NetModule m;
    // A successful call leaves `why` untouched, so it ends up with the reason of the last symbol
    // that failed.
    m.webSocket = reinterpret_cast<NewWebSocketTransportFunction>(LoadModuleSymbol(kNetModuleName, kNewWebSocketTransportSymbol, &why));
    m.pingMs = reinterpret_cast<SetWebSocketPingMsFunction>(LoadModuleSymbol(kNetModuleName, kSetWebSocketPingMsSymbol, &why));
    m.picture = reinterpret_cast<NewPictureFetchFunction>(LoadModuleSymbol(kNetModuleName, kNewPictureFetchSymbol, &why));
    // All or nothing: if one symbol is missing, g_module keeps three null pointers.
    if (m.webSocket && m.pingMs && m.picture) {
        g_module = m;
        return g_module;
    }
    g_why = why;
    qWarning("WebSocket and picture previews are unavailable: %s", qPrintable(why));
    return g_module;
}

} // namespace

std::unique_ptr<Transport> NewWebSocketTransport(SocketListener &listener, TransportAsker *asker)
{
    const NetModule &module = LoadNet();
    return std::unique_ptr<Transport>(module.webSocket ? module.webSocket(&listener, asker) : nullptr);
}

void SetWebSocketPingMs(int ms)
{
    if (const NetModule &module = LoadNet(); module.pingMs) module.pingMs(ms);
}

std::unique_ptr<PictureFetch> NewPictureFetch(const PictureFetchRequest &request, PictureFetchListener &listener)
{
    const NetModule &module = LoadNet();
    return std::unique_ptr<PictureFetch>(module.picture ? module.picture(&request, &listener) : nullptr);
}

// Also false before the first use.
bool NetModuleLoaded() { return g_module.webSocket != nullptr; }

QString NetModuleError() { return g_why; }

} // namespace vetra
