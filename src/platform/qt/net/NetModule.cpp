// The network module's entry points; everything else in it is hidden.
#include "platform/qt/net/NetModule.h"

#include "platform/qt/net/QtPictureFetch.h"
#include "platform/qt/net/QtWebSocketTransport.h"

// Hands out heap objects the caller deletes; the unmangled names must match the symbol strings in
// NetModule.h.
extern "C" __attribute__((visibility("default"))) vetra::Transport *VetraNewWebSocketTransport(vetra::SocketListener *listener,
                                                                                               vetra::TransportAsker *asker)
{
    // The asker may be null, the listener not.
    return new vetra::WebSocketTransport(*listener, asker);
}

extern "C" __attribute__((visibility("default"))) void VetraSetWebSocketPingMs(int ms)
{
    // Zero or less restores 30000; a connection already up keeps its interval.
    vetra::WebSocketTransport::pingMs = ms > 0 ? ms : vetra::WebSocketTransport::kPingMs;
}

extern "C" __attribute__((visibility("default"))) vetra::PictureFetch *VetraNewPictureFetch(const vetra::PictureFetchRequest *request,
                                                                                            vetra::PictureFetchListener *listener)
{
    // The fetch starts inside this constructor, which keeps the listener but not the request.
    return new vetra::QtPictureFetch(*request, *listener);
}
