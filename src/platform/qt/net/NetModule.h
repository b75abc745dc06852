#pragma once
// The seam between platform/qt and the network module (libvetra_net.so): plain C functions.
namespace vetra {

class PictureFetch;
class PictureFetchListener;
struct PictureFetchRequest;
class SocketListener;
class Transport;
class TransportAsker;

inline constexpr const char *kNetModuleName = "vetra_net";
inline constexpr const char *kNewWebSocketTransportSymbol = "VetraNewWebSocketTransport";
inline constexpr const char *kSetWebSocketPingMsSymbol = "VetraSetWebSocketPingMs";
inline constexpr const char *kNewPictureFetchSymbol = "VetraNewPictureFetch";
// Owned by the caller (deleted through the virtual destructors).
using NewWebSocketTransportFunction = Transport *(*)(SocketListener *listener, TransportAsker *asker);
using SetWebSocketPingMsFunction = void (*)(int ms);
using NewPictureFetchFunction = PictureFetch *(*)(const PictureFetchRequest *request, PictureFetchListener *listener);

} // namespace vetra
