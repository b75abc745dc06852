#include "HostileHosts.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vetra::test {

OptionLoopHost::OptionLoopHost()
{
    const std::string requests = "\xff\xfd\x18\xff\xfd\x1f\xff\xfb\x01\xff\xfb\x03\xff\xfb\x07";
    while (chunk_.size() < 64 * 1024) chunk_ += requests;
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = server_.nextPendingConnection()) {
            if (client_) {
                s->abort();
                continue;
            }
            client_ = s;
            // Qt would read (and buffer) whatever the client sends; a one-byte buffer leaves it in
            // the kernel, so the client's writes back up as a host that never reads makes them.
            client_->setReadBufferSize(1);
            connect(client_, &QTcpSocket::bytesWritten, this, &OptionLoopHost::feed);
            feed();
        }
    });
}

void OptionLoopHost::feed()
{
    while (client_ && client_->bytesToWrite() < 256 * 1024) {
        client_->write(chunk_.data(), qint64(chunk_.size()));
        sent_ += qint64(chunk_.size());
    }
}

ClosingHost::ClosingHost()
{
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = server_.nextPendingConnection()) {
            ++accepted_;
            s->abort();
            s->deleteLater();
        }
    });
}

ResettingHost::ResettingHost()
{
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    if (::bind(listenFd_, reinterpret_cast<sockaddr *>(&a), length) != 0 || ::listen(listenFd_, 64) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr *>(&a), &length) != 0)
        return; // port() stays 0, which the test sees
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] {
        while (!stop_) {
            pollfd p{listenFd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            ++accepted_;
            linger reset{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::close(fd);
        }
    });
}

ResettingHost::~ResettingHost()
{
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
}

} // namespace vetra::test
