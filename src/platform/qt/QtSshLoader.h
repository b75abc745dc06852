#pragma once
// SSH as the program sees it: libssh, and the crypto library under it, live in a module loaded
// with the first SSH connection, so a session of telnet tabs maps neither.
#include <memory>

#include "platform/Transport.h"

namespace vetra {

// A new SSH transport from the module; null (with a warning) when the module cannot be loaded.
std::unique_ptr<Transport> NewSshTransport(SocketListener &listener, TransportAsker *asker);

// The end of a program that may have had SSH connections: `code` at once when none was made,
// else after the module's workers have closed their sessions (at most about 3 s; see
// platform/qt/ssh/QtSsh.h).
int EndAfterSshWorkers(int code);

// Whether the module is in the process (for tests).
bool SshModuleLoaded();

} // namespace vetra
