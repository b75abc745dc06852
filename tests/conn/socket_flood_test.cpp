// A host that sends faster than the screen reads must not fill the client's memory.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <string>

#include "WaitFor.h"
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

} // namespace
} // namespace vetra
