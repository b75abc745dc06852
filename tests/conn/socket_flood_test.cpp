// A host that sends faster than the screen reads must not fill the client's memory.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <string>

#include "WaitFor.h"
#include "support/HostileHosts.h"
#include "platform/qt/QtNetwork.h"

namespace vetra {
namespace {

// Reads only when told to, like a screen that is busy drawing.
struct SlowReader : SocketListener {
    QtSocket *socket = nullptr;
    bool reading = false;
    bool connected = false;
    std::string got;
    void OnSocketConnected(int error) override { connected = error == 0; }
    void OnSocketReadable() override
    {
        if (!reading) return;
        uint8_t buffer[65536];
        long n = socket->Read(buffer, sizeof buffer);
        if (n > 0) got.append(reinterpret_cast<char *>(buffer), size_t(n));
    }
    void OnSocketClosed() override {}
};

std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = char((i * 131 + i / 4099) & 0xff);
    return bytes;
}

TEST(SocketFloodTest, UnreadBytesStayBoundedAndAllArriveOnceRead)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const std::string flood = Pattern(48u << 20); // far beyond what the kernel buffers on loopback

    SlowReader reader;
    auto socket = std::make_unique<QtSocket>(reader);
    reader.socket = socket.get();
    socket->Connect("127.0.0.1", server.serverPort());
    ASSERT_TRUE(test::WaitFor([&] { return reader.connected && server.hasPendingConnections(); }));
    QTcpSocket *peer = server.nextPendingConnection();
    ASSERT_NE(peer, nullptr);
    peer->write(flood.data(), qint64(flood.size()));

    // While the reader is idle, the client holds at most its read buffer; the rest waits in
    // the host's send queue.
    test::Pump(1000);
    EXPECT_GT(peer->bytesToWrite(), 0) << "the host could send everything: nothing held it back";

    reader.reading = true;
    reader.OnSocketReadable();
    ASSERT_TRUE(test::WaitFor([&] { return reader.got.size() >= flood.size(); }, 60000));
    EXPECT_TRUE(reader.got == flood) << "bytes were lost or reordered under flow control";
}

// Replies for every request of a host that never reads: once the write queue is past its bound,
// nothing more is read (so no more replies are made) until it drains.
struct Amplifier : SocketListener {
    QtSocket *socket = nullptr;
    bool connected = false;
    long long read = 0;
    void OnSocketConnected(int error) override { connected = error == 0; }
    void OnSocketReadable() override
    {
        uint8_t buffer[4096];
        long n = socket->Read(buffer, sizeof buffer);
        if (n <= 0) return;
        read += n;
        const std::string replies(size_t(n) * 4, 'r');
        socket->Write(reinterpret_cast<const uint8_t *>(replies.data()), replies.size());
    }
    void OnSocketClosed() override {}
};

TEST(SocketFloodTest, AHostThatDoesNotReadStopsBeingReadPastTheWriteBound)
{
    test::OptionLoopHost host;
    Amplifier client;
    auto socket = std::make_unique<QtSocket>(client);
    client.socket = socket.get();
    socket->Connect("127.0.0.1", host.port());
    ASSERT_TRUE(test::WaitFor([&] { return client.connected && host.clientConnected(); }));
    // The kernel's buffers take the first replies; once they are full the queue stays over its
    // bound and reading stops for good.
    long long before = -1;
    ASSERT_TRUE(test::WaitFor([&] {
        bool still = socket->readsHeld() && client.read == before;
        before = client.read;
        test::Pump(300);
        return still;
    }, 30000)) << "never held back";
    const long long readWhenHeld = client.read;
    test::Pump(1000);
    EXPECT_TRUE(socket->readsHeld());
    EXPECT_EQ(client.read, readWhenHeld) << "read on while the write queue was full";
    EXPECT_LT(client.read, 64ll << 20) << "replies for everything the host sent went into memory";
    // One read's replies at most past the bound.
    EXPECT_LE(socket->queued(), size_t(SocketRelay::kWriteQueueMax + 4 * 4096));
}

} // namespace
} // namespace vetra
