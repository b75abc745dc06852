#pragma once
// SSH over libssh. One worker thread per connection runs the session (lookup, handshake, host key,
// authentication, the shell channel); everything the connection sees arrives on the UI thread as
// queued calls, and questions to the user are asked there while the worker waits for the answer.
#include <memory>

#include "platform/Transport.h"

namespace vetra {

struct SshShared;

class SshTransport : public Transport {
public:
    // Bytes from the host held for the connection; past this the worker stops reading, so the
    // host is held back by the channel window instead of filling memory.
    static constexpr size_t kInboxMax = 1 << 20;
    // Bytes to the host not yet taken by the channel window; a write past this fails.
    static constexpr size_t kOutboxMax = 1 << 20;

    SshTransport(SocketListener &listener, TransportAsker *asker);
    ~SshTransport() override; // the worker is told to stop and finishes on its own

    void Open(const TransportTarget &target) override;
    long Read(uint8_t *buffer, size_t max) override;
    long Write(const uint8_t *data, size_t count) override;
    void ShutdownSend() override;
    void Resize(int columns, int rows) override;
    size_t queued() const override;

private:
    std::shared_ptr<SshShared> shared_;
};

// ~/.ssh of the user: $HOME first, then the password database.
std::string UserSshFolder();

// The end of a program that may have had SSH connections: returns `code` once every worker has
// closed its session (a worker still closing while the process tears down the crypto library
// crashes it), or, after 3 s with one stuck in a handshake, ends the process at once with `code`.
int EndAfterSshWorkers(int code);

} // namespace vetra
