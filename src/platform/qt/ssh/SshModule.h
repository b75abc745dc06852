#pragma once
// The seam between platform/qt and the SSH module (libvetra_ssh.so): two plain C functions.
namespace vetra {

class SocketListener;
class Transport;
class TransportAsker;

inline constexpr const char *kSshModuleName = "vetra_ssh";
inline constexpr const char *kNewSshTransportSymbol = "VetraNewSshTransport";
inline constexpr const char *kEndAfterSshWorkersSymbol = "VetraEndAfterSshWorkers";
// A new SSH transport, owned by the caller (deleted through Transport's virtual destructor).
using NewSshTransportFunction = Transport *(*)(SocketListener *listener, TransportAsker *asker);
// EndAfterSshWorkers of the module's own workers.
using EndAfterSshWorkersFunction = int (*)(int code);

} // namespace vetra
