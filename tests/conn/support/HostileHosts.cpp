#include "HostileHosts.h"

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

} // namespace vetra::test
