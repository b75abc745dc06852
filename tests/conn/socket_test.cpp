// The program's own TCP sockets and lookups against listeners the test makes on loopback: how a
// connect ends, a host that resets, bytes queued before the end of the stream, no event after the
// socket is gone, and lookups that answer later on the UI thread (or never, without holding
// anyone up).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QThread>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "WaitFor.h"
#include "platform/qt/QtNetwork.h"
#include "support/ConnFixture.h"
#include "support/LoopbackHost.h"

namespace vetra {
namespace {

// A listening (or only bound) descriptor on loopback, closed with the test.
struct Listener {
    int fd = -1;
    uint16_t port = 0;
    Listener(int family, bool listening, int backlog = 16)
    {
        fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_storage sa{};
        socklen_t length;
        if (family == AF_INET6) {
            auto *in6 = reinterpret_cast<sockaddr_in6 *>(&sa);
            in6->sin6_family = AF_INET6;
            in6->sin6_addr = in6addr_loopback;
            length = sizeof *in6;
        } else {
            auto *in = reinterpret_cast<sockaddr_in *>(&sa);
            in->sin_family = AF_INET;
            in->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            length = sizeof *in;
        }
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&sa), length) != 0 || (listening && ::listen(fd, backlog) != 0)) {
            if (fd >= 0) ::close(fd);
            fd = -1;
            return;
        }
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&sa), &length);
        port = ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6 *>(&sa)->sin6_port
                                        : reinterpret_cast<sockaddr_in *>(&sa)->sin_port);
    }
    ~Listener()
    {
        if (fd >= 0) ::close(fd);
    }
    int Accept() const { return ::accept(fd, nullptr, nullptr); }
};

// Records every event; `inside` is set while the test is in a call of the socket.
struct Recorder : SocketListener {
    std::optional<int> connected;
    int connectReports = 0, readable = 0, closed = 0, eventsInsideACall = 0;
    bool inside = false;
    void OnSocketConnected(int error) override
    {
        eventsInsideACall += inside;
        ++connectReports;
        connected = error;
    }
    void OnSocketReadable() override
    {
        eventsInsideACall += inside;
        ++readable;
    }
    void OnSocketClosed() override
    {
        eventsInsideACall += inside;
        ++closed;
    }
};

// Loopback descriptors that fill a listener's backlog of 0, so that a further connect is never
// answered.
std::vector<int> FillBacklog(uint16_t port)
{
    std::vector<int> fillers;
    for (int i = 0; i < 8; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in in{};
        in.sin_family = AF_INET;
        in.sin_port = htons(port);
        in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<sockaddr *>(&in), sizeof in);
        fillers.push_back(fd);
        fd_set write;
        FD_ZERO(&write);
        FD_SET(fd, &write);
        timeval wait{0, 300000};
        if (::select(fd + 1, nullptr, &write, nullptr, &wait) == 0) break; // this one hangs: full
    }
    return fillers;
}

TEST(Socket, EachConnectEndsOnceWithItsCodeAndNeverInsideTheCall)
{
    const Listener refusing(AF_INET, false); // bound, not listening: the port is taken and refuses
    const Listener full(AF_INET, true, 0);
    const Listener open4(AF_INET, true);
    const Listener open6(AF_INET6, true);
    ASSERT_GE(refusing.fd, 0);
    ASSERT_GE(full.fd, 0);
    const std::vector<int> fillers = FillBacklog(full.port);
    struct ShortConnects {
        ShortConnects() { SocketRelay::connectTimeoutMs = 500; }
        ~ShortConnects() { SocketRelay::connectTimeoutMs = SocketRelay::kConnectTimeoutMs; }
    } shortConnects;
    struct Case {
        const char *what;
        std::string address;
        uint16_t port;
        int code;
    };
    std::vector<Case> cases = {
        {"nothing listens", "127.0.0.1", refusing.port, kErrConnRefused},
        {"no answer", "127.0.0.1", full.port, kErrTimedOut},
        {"not an address", "board.example", 23, kErrAddrNotAvail},
        {"IPv4", "127.0.0.1", open4.port, 0},
    };
    if (open6.fd >= 0) cases.push_back({"IPv6", "::1", open6.port, 0});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Recorder events;
        QtSocket socket(events);
        events.inside = true;
        socket.Connect(c.address, c.port);
        events.inside = false;
        ASSERT_TRUE(test::WaitFor([&] { return events.connected.has_value(); }, 10000));
        EXPECT_EQ(*events.connected, c.code);
        test::Pump(100);
        EXPECT_EQ(events.connectReports, 1);
        EXPECT_EQ(events.eventsInsideACall, 0);
        const uint8_t key = 'k';
        EXPECT_EQ(socket.Write(&key, 1), c.code == 0 ? 1 : -1) << "a socket that is not up takes nothing";
    }
    for (int fd : fillers) ::close(fd);
}

TEST(Socket, AHostThatResetsEndsTheConnectionOnceAfterItsBytes)
{
    const Listener host(AF_INET, true);
    struct Reader : Recorder {
        QtSocket *socket = nullptr;
        std::string got;
        void OnSocketReadable() override
        {
            Recorder::OnSocketReadable();
            uint8_t buffer[16];
            const long n = socket->Read(buffer, sizeof buffer);
            if (n > 0) got.append(reinterpret_cast<char *>(buffer), size_t(n));
        }
    } reader;
    QtSocket socket(reader);
    reader.socket = &socket;
    socket.Connect("127.0.0.1", host.port);
    ASSERT_TRUE(test::WaitFor([&] { return reader.connected.has_value(); }));
    ASSERT_EQ(*reader.connected, 0);
    const int peer = host.Accept();
    ASSERT_GE(peer, 0);
    ASSERT_EQ(::send(peer, "hello", 5, 0), 5);
    ASSERT_TRUE(test::WaitFor([&] { return reader.got == "hello"; }));
    const linger reset{1, 0};
    ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(peer);
    ASSERT_TRUE(test::WaitFor([&] { return reader.closed > 0; }));
    test::Pump(100);
    EXPECT_EQ(reader.closed, 1);
    EXPECT_EQ(reader.got, "hello");
    const uint8_t key = 'k';
    EXPECT_EQ(socket.Write(&key, 1), -1);
}

// More than the kernel takes at once is queued; ending the stream lets all of it go first.
TEST(Socket, BytesQueuedWhenTheStreamIsEndedAllReachTheHostBeforeItsEnd)
{
    const Listener host(AF_INET, true);
    Recorder events;
    QtSocket socket(events);
    socket.Connect("127.0.0.1", host.port);
    ASSERT_TRUE(test::WaitFor([&] { return events.connected.has_value(); }));
    ASSERT_EQ(*events.connected, 0);
    const int peer = host.Accept();
    ASSERT_GE(peer, 0);
    std::string sent(32u << 20, '\0');
    for (size_t i = 0; i < sent.size(); ++i) sent[i] = char(i * 7 + i / 65521);
    ASSERT_EQ(socket.Write(reinterpret_cast<const uint8_t *>(sent.data()), sent.size()), long(sent.size()));
    ASSERT_GT(socket.queued(), 0u) << "the kernel took everything: nothing was left to queue";
    socket.ShutdownSend();
    const uint8_t late = 'x';
    EXPECT_EQ(socket.Write(&late, 1), -1) << "written after the end";

    std::string got;
    std::atomic<bool> ended = false;
    std::thread reader([&] {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            got.append(buffer, size_t(n));
        }
        ended = true;
    });
    const bool done = test::WaitFor([&] { return ended.load(); }, 60000);
    if (!done) ::shutdown(peer, SHUT_RDWR);
    reader.join();
    ::close(peer);
    ASSERT_TRUE(done) << "the host never saw the end of the stream";
    EXPECT_EQ(got.size(), sent.size());
    EXPECT_TRUE(got == sent) << "bytes lost or reordered in the queue";
    EXPECT_EQ(socket.queued(), 0u);
}

// Whatever the size of the listener's reads (smaller than one read of the kernel, or larger),
// the host's stream arrives whole and in order, one read per event, and its end only after it.
TEST(Socket, AStreamReadInPiecesOfAnySizeArrivesWholeBeforeItsEnd)
{
    std::string sent(4u << 20, '\0');
    for (size_t i = 0; i < sent.size(); ++i) sent[i] = char(i * 131 + i / 4099);
    for (const size_t piece : {size_t(1000), size_t(4096), size_t(65536), size_t(200000)}) {
        SCOPED_TRACE(piece);
        const Listener host(AF_INET, true);
        struct Reader : Recorder {
            QtSocket *socket = nullptr;
            size_t piece = 0;
            std::string got;
            bool closedBeforeAll = false;
            size_t expected = 0;
            void OnSocketReadable() override
            {
                Recorder::OnSocketReadable();
                std::vector<uint8_t> buffer(piece);
                const long n = socket->Read(buffer.data(), buffer.size());
                if (n > 0) got.append(reinterpret_cast<char *>(buffer.data()), size_t(n));
            }
            void OnSocketClosed() override
            {
                Recorder::OnSocketClosed();
                closedBeforeAll = got.size() < expected;
            }
        } reader;
        reader.piece = piece;
        reader.expected = sent.size();
        QtSocket socket(reader);
        reader.socket = &socket;
        socket.Connect("127.0.0.1", host.port);
        ASSERT_TRUE(test::WaitFor([&] { return reader.connected.has_value(); }));
        const int peer = host.Accept();
        ASSERT_GE(peer, 0);
        std::thread writer([&] {
            for (size_t at = 0; at < sent.size();) {
                const ssize_t n = ::send(peer, sent.data() + at, sent.size() - at, MSG_NOSIGNAL);
                if (n <= 0) break;
                at += size_t(n);
            }
            ::close(peer);
        });
        const bool ended = test::WaitFor([&] { return reader.closed > 0; }, 60000);
        writer.join();
        ASSERT_TRUE(ended);
        EXPECT_FALSE(reader.closedBeforeAll);
        EXPECT_EQ(reader.got.size(), sent.size());
        EXPECT_TRUE(reader.got == sent) << "bytes lost or reordered";
        EXPECT_EQ(reader.closed, 1);
    }
}

TEST(Socket, NoEventReachesTheListenerOnceTheSocketIsGone)
{
    const Listener host(AF_INET, true);
    Recorder events;
    auto socket = std::make_unique<QtSocket>(events);
    socket->Connect("127.0.0.1", host.port);
    ASSERT_TRUE(test::WaitFor([&] { return events.connected.has_value(); }));
    const int peer = host.Accept();
    ASSERT_EQ(::send(peer, "bytes", 5, 0), 5);
    ::close(peer); // the bytes and the end both wait for the event loop
    const int before = events.readable + events.closed;
    socket.reset();
    test::Pump(200);
    EXPECT_EQ(events.readable + events.closed, before);
}

// A resolver that answers only when the test lets it.
std::atomic<bool> g_release{false};
std::string HeldResolver(const std::string &)
{
    while (!g_release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return "127.0.0.1";
}
std::string NeverAnswers(const std::string &)
{
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

// A connection accepted within `ms`, or -1.
int AcceptWithin(const Listener &l, int ms)
{
    pollfd p{l.fd, POLLIN, 0};
    return ::poll(&p, 1, ms) == 1 ? l.Accept() : -1;
}

// The command line's board dialled before its connection exists: the socket that then connects
// to the same address and port takes that very connection over (the host sees one, and what it
// sent before is read); a name is looked up once and its lookup answered from the dial; a socket
// for another board dials its own, and the unused dial ends when forgotten.
TEST(EarlyDial, TheSameBoardsSocketTakesTheDialOverAndAnyOtherDialsItsOwn)
{
    const Listener board(AF_INET, true), other(AF_INET, true);
    ASSERT_GE(board.fd, 0);
    ASSERT_GE(other.fd, 0);
    struct Case {
        const char *what;
        std::string dialled; // as the command line names it
        uint16_t connectPort;
    };
    const Case cases[] = {
        {"an address", "127.0.0.1", board.port},
        {"a name", "localhost", board.port},
        {"another board", "127.0.0.1", other.port},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QtNetwork network;
        network.DialEarly(c.dialled, board.port);
        int early = -1; // dialled before any socket exists (a name once its lookup answered)
        ASSERT_TRUE(test::WaitFor([&] { return (early = AcceptWithin(board, 0)) >= 0; }, 10000));
        ASSERT_EQ(::write(early, "hi", 2), 2);
        std::string address = c.dialled;
        if (c.dialled != "127.0.0.1") {
            bool answered = false;
            network.LookUp(c.dialled, [&](bool ok, const std::string &a) {
                answered = ok;
                address = a;
            });
            ASSERT_TRUE(test::WaitFor([&] { return answered; }, 10000));
            EXPECT_EQ(address, "127.0.0.1");
        }
        Recorder events;
        std::unique_ptr<Socket> socket = network.NewSocket(events);
        socket->Connect(address, c.connectPort);
        ASSERT_TRUE(test::WaitFor([&] { return events.connected.has_value(); }, 10000));
        EXPECT_EQ(*events.connected, 0);
        const bool same = c.connectPort == board.port;
        const int own = same ? -1 : AcceptWithin(other, 10000);
        if (same) {
            ASSERT_TRUE(test::WaitFor([&] { return events.readable > 0; }, 10000));
            uint8_t bytes[8] = {};
            EXPECT_EQ(socket->Read(bytes, sizeof bytes), 2);
            EXPECT_EQ(std::string(reinterpret_cast<char *>(bytes), 2), "hi");
        } else {
            EXPECT_GE(own, 0) << "the other board got no connection of its own";
        }
        network.ForgetEarlyDial();
        EXPECT_EQ(AcceptWithin(board, 100), -1) << "a second connection to the dialled board";
        pollfd p{early, POLLIN, 0};
        char byte;
        // Closed with "hi" unread, the end comes as a reset.
        const bool ended = ::poll(&p, 1, same ? 100 : 10000) == 1 && ::read(early, &byte, 1) <= 0;
        EXPECT_EQ(ended, !same) << (same ? "the taken-over connection was ended" : "the unused dial was left open");
        if (own >= 0) ::close(own);
        ::close(early);
    }
}

TEST(Lookup, AnswersComeOnceLaterOnTheUiThread)
{
    struct Case {
        const char *host;
        bool resolved;
        std::string address;
    };
    const Case cases[] = {
        {"localhost", true, "127.0.0.1"}, // an IPv4 address first where the name has one
        {"127.0.0.1", true, "127.0.0.1"},
        {"::1", true, "::1"},
        {"", false, ""},
    };
    QtNetwork network;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.host);
        int answers = 0;
        bool resolved = false, onUiThread = false;
        std::string address = "unset";
        network.LookUp(c.host, [&](bool ok, const std::string &a) {
            ++answers;
            resolved = ok;
            address = a;
            onUiThread = QThread::currentThread() == qApp->thread();
        });
        EXPECT_EQ(answers, 0) << "answered inside the call";
        ASSERT_TRUE(test::WaitFor([&] { return answers > 0; }, 10000));
        test::Pump(50);
        EXPECT_EQ(answers, 1);
        EXPECT_TRUE(onUiThread);
        EXPECT_EQ(resolved, c.resolved);
        EXPECT_EQ(address, c.address);
    }
}

// A lookup that hangs holds neither the caller nor the end of this test program (a hang there is
// the test's time-out).
TEST(Lookup, AResolverThatHangsHoldsNobodyUp)
{
    QtNetwork network;
    network.resolve = HeldResolver;
    bool answered = false;
    network.LookUp("board.example", [&](bool ok, const std::string &address) {
        answered = ok && address == "127.0.0.1";
    });
    test::Pump(100);
    EXPECT_FALSE(answered);
    g_release = true;
    ASSERT_TRUE(test::WaitFor([&] { return answered; }));

    network.resolve = NeverAnswers;
    network.LookUp("board.example", [](bool, const std::string &) { ADD_FAILURE() << "a hung lookup answered"; });
    test::Pump(50);
}

class RealLookups : public test::ConnFixture {};

// The tab is closed while its real lookup runs: the answer finds nothing to call, and nobody
// connects.
TEST_F(RealLookups, ATabClosedDuringItsLookupNeverConnects)
{
    test::LoopbackHost host;
    TelnetConn *conn = Open("localhost", host.portText());
    ASSERT_NE(conn, nullptr);
    EXPECT_EQ(conn->state, kStateResolving);
    tabs.closeTab(tabs.tabIndexOf(*conn));
    ASSERT_TRUE(test::WaitFor([] { return Connections().empty(); }));
    test::Pump(200);
    EXPECT_EQ(host.accepted(), 0);
}

} // namespace
} // namespace vetra
