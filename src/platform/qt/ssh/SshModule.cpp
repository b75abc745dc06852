// The SSH module's two entry points; everything else in it is hidden.
#include "platform/qt/ssh/SshModule.h"

#include "platform/qt/ssh/QtSsh.h"

extern "C" __attribute__((visibility("default"))) vetra::Transport *VetraNewSshTransport(vetra::SocketListener *listener,
                                                                                         vetra::TransportAsker *asker)
{
    return new vetra::SshTransport(*listener, asker);
}

extern "C" __attribute__((visibility("default"))) int VetraEndAfterSshWorkers(int code)
{
    return vetra::EndAfterSshWorkers(code);
}
