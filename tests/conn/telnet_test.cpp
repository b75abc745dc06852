// The telnet layer: the reply table, BINARY, data sent with 0xFF doubled, commands split across
// receives and inside sequences, and a session with the real inetutils telnetd.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "../core/support/ScreenSnapshot.h"
#include "TempDir.h"
#include "conn/Telnet.h"
#include "conn/TelnetConn.h"
#include "conn/TelnetStage.h"
#include "support/TelnetdHost.h"

using namespace vetra;
using namespace std::string_literals;

namespace {

std::string Hex(const std::string &bytes)
{
    static const char *digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string Text(const TermLine *l)
{
    std::string s(reinterpret_cast<const char *>(l->chars()), l->cols());
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

struct Conn {
    TelnetConn conn;
    std::string sent;
    Conn()
    {
        conn.InitScreen(false);
        conn.rawSink = [this](const uint8_t *d, size_t n) { sent.append(reinterpret_cast<const char *>(d), n); };
    }
    void Receive(const std::string &bytes)
    {
        ScanReceived(conn, reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    }
    std::string Row(int r) const { return Text(conn.screen.line(conn.screen.screenTop + r - 1)); }
};

TEST(Telnet, RepliesToNegotiation)
{
    struct Case {
        std::string received;
        std::string reply; // hex
        std::string row1 = "";
    } cases[] = {
        {"\xff\xfb\x01", "ff fd 01"},
        {"\xff\xfb\x03", "ff fd 03"},
        {"\xff\xfb\x05", "ff fe 05"},
        {"\xff\xfd\x05", "ff fc 05"},
        {"\xff\xfd\x01", "ff fc 01"},
        {"\xff\xfd\x18", "ff fb 18"},
        {"\xff\xfd\x1f", "ff fb 1f ff fa 1f 00 50 00 18 ff f0"},
        {"\xff\xfb\x00"s, "ff fd 00"}, // BINARY both ways: 8-bit data
        {"\xff\xfd\x00"s, "ff fb 00"},
        {"\xff\xfc\x01", ""},
        {"\xff\xfe\x01", ""},
        {"\xff\xf9" "AB", "", "AB"},              // GA, NOP, AYT: two bytes, nothing after them lost
        {"\xff\xf1" "AB", "", "AB"},
        {"\xff\xf6" "AB", "", "AB"},
        {"\xff\xff" "AB", "", "AB"},              // IAC IAC: one data byte 0xFF, no character
        {"\xff\xfa\x18\x01\xff\xf0", "ff fa 18 00 56 54 31 30 30 ff f0"},
        {"\xff\xfa\x18\x00xyz\xff\xf0"s, ""},     // other subnegotiations: no reply
        {"\xff\xfa\x1f\x01\xff\xf0", ""},
        {"\xff\xfd\x18\xff\xfa\x18\x01\xff\xf0", "ff fb 18 ff fa 18 00 56 54 31 30 30 ff f0"},
        // A subnegotiation ends at IAC SE only: a lone SE and IAC IAC are its parameters.
        {"\xff\xfa\x18\x01\xf0x\xff\xff\xff\xf0ok", "ff fa 18 00 56 54 31 30 30 ff f0", "ok"},
        // One that loses its end: dropped unanswered, and the IAC that follows is a command.
        {"\xff\xfa\x18\x01\xff\xfd\x18ok", "ff fb 18", "ok"},
    };
    for (const Case &c : cases) {
        Conn t;
        t.Receive(c.received);
        EXPECT_EQ(Hex(t.sent), c.reply) << Hex(c.received);
        EXPECT_EQ(t.Row(1), c.row1) << Hex(c.received);
        EXPECT_EQ(t.conn.seq.writePos, 0) << Hex(c.received);
        EXPECT_EQ(t.conn.telnetStage.state(), TelnetStage::State::Data) << Hex(c.received);
    }
}

TEST(Telnet, KnowsWhetherBinaryIsOnInEachDirection)
{
    struct Case {
        std::string received;
        bool toHost, fromHost;
    } cases[] = {
        {"", false, false},
        {"\xff\xfd\x00"s, true, false},
        {"\xff\xfb\x00"s, false, true},
        {"\xff\xfd\x00\xff\xfb\x00"s, true, true},
        {"\xff\xfd\x00\xff\xfb\x00\xff\xfe\x00"s, false, true}, // DONT turns it off
        {"\xff\xfd\x00\xff\xfb\x00\xff\xfc\x00"s, true, false},
    };
    for (const Case &c : cases) {
        Conn t;
        t.Receive(c.received);
        EXPECT_EQ(t.conn.binaryToHost(), c.toHost) << Hex(c.received);
        EXPECT_EQ(t.conn.binaryFromHost(), c.fromHost) << Hex(c.received);
    }
    Conn ssh;
    ssh.conn.UseTelnetLayer(false);
    ssh.conn.options.client[telnet::OPT_BINARY] = TelnetOptionStates::kOn;
    EXPECT_FALSE(ssh.conn.binaryToHost()); // no telnet, no telnet option
}

// What Vetra sends as data goes doubled where it holds 0xFF (a GB or Big5 text never does); its
// own commands go as they are; without the telnet layer nothing is changed.
TEST(Telnet, DataSentHasEveryFFDoubled)
{
    struct Case {
        std::string data;
        bool telnetLayer;
        std::string wire; // hex
    } cases[] = {
        {"ab", true, "61 62"},
        {"\xff", true, "ff ff"},
        {"a\xff\xff" "b\xff", true, "61 ff ff ff ff 62 ff ff"},
        {"\xd6\xd0\xce\xc4", true, "d6 d0 ce c4"},
        {"a\xff" "b", false, "61 ff 62"},
    };
    for (const Case &c : cases) {
        Conn t;
        t.conn.UseTelnetLayer(c.telnetLayer);
        EXPECT_EQ(t.conn.SendRaw(c.data), long(c.data.size())) << Hex(c.data);
        EXPECT_EQ(Hex(t.sent), c.wire) << Hex(c.data);
    }
    Conn t;
    t.conn.settings.columns = 255; // a size byte 0xFF is doubled inside the NAWS report
    t.conn.settings.rows = 0x1ff;
    SendWindowSize(t.conn);
    EXPECT_EQ(Hex(t.sent), "ff fa 1f 00 ff ff 01 ff ff ff f0");
}

// The loop rule: the first request gets the table's reply; a request that would not change the
// option's state gets none, so a host repeating it cannot make the client send more than it sends.
TEST(Telnet, RepeatedRequestsAreAnsweredOnlyWhenTheyChangeTheState)
{
    struct Case {
        const char *what;
        std::string received;
        std::string reply; // hex
    } cases[] = {
        {"DO NAWS twice", "\xff\xfd\x1f\xff\xfd\x1f", "ff fb 1f ff fa 1f 00 50 00 18 ff f0"},
        {"WILL ECHO twice", "\xff\xfb\x01\xff\xfb\x01", "ff fd 01"},
        {"WILL 5 twice", "\xff\xfb\x05\xff\xfb\x05", "ff fe 05"},
        {"DO 5 twice", "\xff\xfd\x05\xff\xfd\x05", "ff fc 05"},
        {"WILL 5 then DO 5: two options", "\xff\xfb\x05\xff\xfd\x05", "ff fe 05 ff fc 05"},
        {"WILL ECHO, WONT ECHO, WILL ECHO", "\xff\xfb\x01\xff\xfc\x01\xff\xfb\x01", "ff fd 01 ff fd 01"},
        {"DO NAWS, DONT NAWS, DO NAWS", "\xff\xfd\x1f\xff\xfe\x1f\xff\xfd\x1f",
         "ff fb 1f ff fa 1f 00 50 00 18 ff f0 ff fb 1f ff fa 1f 00 50 00 18 ff f0"},
        {"WONT ECHO first", "\xff\xfc\x01\xff\xfb\x01", "ff fd 01"},
    };
    for (const Case &c : cases) {
        Conn t;
        t.Receive(c.received);
        EXPECT_EQ(Hex(t.sent), c.reply) << c.what;
    }
    // A thousand loops of DO TTYPE, DO NAWS, WILL ECHO, WILL SGA cost the replies of one.
    Conn t;
    std::string loop;
    for (int i = 0; i < 1000; ++i) loop += "\xff\xfd\x18\xff\xfd\x1f\xff\xfb\x01\xff\xfb\x03\xff\xfb\x07";
    t.Receive(loop);
    EXPECT_EQ(Hex(t.sent), "ff fb 18 ff fb 1f ff fa 1f 00 50 00 18 ff f0 ff fd 01 ff fd 03 ff fe 07");
}

TEST(Telnet, TerminalTypeAndWindowSizeComeFromTheSettings)
{
    Conn t;
    t.conn.settings.terminalType = "xterm-256Color";
    t.conn.settings.columns = 160;
    t.conn.settings.rows = 64;
    t.Receive("\xff\xfa\x18\x01\xff\xf0");
    EXPECT_EQ(t.sent, std::string("\xff\xfa\x18\x00xterm-256Color\xff\xf0", 20));
    t.sent.clear();
    SendWindowSize(t.conn); // also when the host never asked
    EXPECT_EQ(Hex(t.sent), "ff fa 1f 00 a0 00 40 ff f0");
}

TEST(Telnet, CommandsSplitAcrossReceivesAreAnsweredWhenComplete)
{
    const std::string stream = "ab\xff\xfb\x01" "cd\xff\xfa\x18\x01\xff\xf0" "ef";
    for (size_t cut = 1; cut < stream.size(); ++cut) {
        Conn t;
        t.Receive(stream.substr(0, cut));
        t.Receive(stream.substr(cut));
        EXPECT_EQ(Hex(t.sent), "ff fd 01 ff fa 18 00 56 54 31 30 30 ff f0") << cut;
        EXPECT_EQ(t.Row(1), "abcdef") << cut;
    }
}

// A command is taken out wherever it falls; the sequence around it goes on as if it had not been
// there. Single cases of the generated check below, each stating its screen.
TEST(Telnet, CommandsInsideSequencesAreTakenOut)
{
    struct Case {
        std::string received;
        std::string row1;
        std::string sent; // hex
    } cases[] = {
        {"\x1b[1;\xff\xfb\x01" "31mX", "X", "ff fd 01"},
        {"\x1b]0;t\xff\xfd\x01itle\x07" "cd", "cd", "ff fc 01"},
        {"a\x1b(\xff\xf1" "Bb", "ab", ""},
        {"a\x1bPq#0\xff\xfd\x18;2\x1b\\b", "ab", "ff fb 18"},
        {"\x1b\xff\xfd\x18[2Jz", "z", "ff fb 18"},
        {"\xb0\xff\xf9\xa1", "\xb0\xa1", ""},
    };
    for (const Case &c : cases) {
        Conn t;
        t.Receive("\x1b[1;1H" + c.received);
        EXPECT_EQ(t.Row(1), c.row1) << Hex(c.received);
        EXPECT_EQ(Hex(t.sent), c.sent) << Hex(c.received);
    }
    Conn red;
    red.Receive("\x1b[1;3\xff\xfd\x01" "1mX");
    EXPECT_EQ(red.conn.screen.line(red.conn.screen.screenTop)->attrAt(0), 0x09); // bright red
}

// Every command placed at every position of streams holding each kind of sequence, fed whole, a
// byte per receive and cut once at every point: the screen the stream gives without the
// command, and the command's reply.
TEST(Telnet, CommandAnywhereGivesTheScreenWithoutItAndItsReply)
{
    const std::string streams[] = {
        "a\x1b]0;title\x07" "b",          // a control string ended by BEL
        "a\x1b]2;xy\x1b\\b",              // ... by ESC backslash
        "a\x1bPq#0;2;0\x1b\\b",           // a DCS
        "a\x1b(Bb\x1b$)A" "c",            // ESC and intermediates
        "a\x1b[1;31mb\x1b[m",             // CSI
        "\x1b[2;5Hb\x1b[K\x1b[?25l",
        "\xb0\xa1\x1b\x1b" "7x\x1b" "8y", // a GB character, ESC ESC
    };
    struct Command {
        std::string bytes;
        std::string reply; // hex
    } commands[] = {
        {"\xff\xfd\x01", "ff fc 01"},
        {"\xff\xfb\x01", "ff fd 01"},
        {"\xff\xfd\x00"s, "ff fb 00"},
        {"\xff\xf1", ""},
        {"\xff\xf9", ""},
        {"\xff\xff", ""}, // a data byte 0xFF: no character either
        {"\xff\xfa\x18\x01\xff\xf0", "ff fa 18 00 56 54 31 30 30 ff f0"},
        {"\xff\xfa\x05\x1b[2J\x07\xff\xff\xff\xf0", ""}, // its parameters never reach the screen
    };
    auto snapshot = [](Conn &t) { return ScreenSnapshot(t.conn.screen, t.conn.seq, false); };
    for (const std::string &stream : streams) {
        Conn plain;
        plain.Receive(stream);
        const std::string expected = snapshot(plain);
        for (const Command &cmd : commands) {
            for (size_t at = 0; at <= stream.size(); ++at) {
                const std::string in = stream.substr(0, at) + cmd.bytes + stream.substr(at);
                const std::string what = Hex(in);
                // 0: whole; 1: a byte per receive; k > 1: cut once before byte k - 1.
                for (size_t way = 0; way <= in.size(); ++way) {
                    Conn t;
                    if (way == 1) {
                        for (char ch : in) t.Receive(std::string(1, ch));
                    } else if (way == 0) {
                        t.Receive(in);
                    } else {
                        t.Receive(in.substr(0, way - 1));
                        t.Receive(in.substr(way - 1));
                    }
                    ASSERT_EQ(snapshot(t), expected) << what << " way " << way;
                    ASSERT_EQ(Hex(t.sent), cmd.reply) << what << " way " << way;
                }
            }
        }
    }
}

// While a file moves, a diversion takes the host's data in place of the screen: every data byte
// (0xFF whole, from IAC IAC on telnet, as it is without telnet), none of the commands, which are
// still answered. One that ends itself inside a run hands the rest to the screen.
TEST(Telnet, DiversionTakesTheDataInPlaceOfTheScreen)
{
    struct Taker : DataDiversion {
        TelnetConn *conn = nullptr;
        std::string got;
        size_t endAfter = std::string::npos; // ends itself once it has taken this many bytes
        size_t HostData(const uint8_t *data, size_t len) override
        {
            const size_t take = std::min(len, endAfter - got.size());
            got.append(reinterpret_cast<const char *>(data), take);
            if (got.size() == endAfter) conn->SetDiversion(nullptr);
            return take;
        }
    };
    struct Case {
        const char *what;
        bool telnetLayer;
        std::string received;
        size_t endAfter;
        std::string taken, row1, sent; // sent: hex
    } cases[] = {
        {"telnet", true, "a\xff\xff\x18\xff\xfd\x01" "B\x1b[2Jz", std::string::npos, "a\xff\x18" "B\x1b[2Jz", "", "ff fc 01"},
        {"no telnet", false, "a\xff\xfd\x01" "b", std::string::npos, "a\xff\xfd\x01" "b", "", ""},
        {"ends inside a run", true, "12\xff\xff" "34\x1b[1;1Hscreen", 5, "12\xff" "34", "screen", ""},
        {"ends at a command", true, "12\xff\xfb\x01" "ok", 2, "12", "ok", "ff fd 01"},
    };
    for (const Case &c : cases) {
        for (size_t chunk : {c.received.size(), size_t(1), size_t(3)}) {
            Conn t;
            t.conn.UseTelnetLayer(c.telnetLayer);
            Taker taker;
            taker.conn = &t.conn;
            taker.endAfter = c.endAfter;
            t.conn.SetDiversion(&taker);
            for (size_t pos = 0; pos < c.received.size(); pos += chunk) {
                const std::string piece = c.received.substr(pos, chunk);
                t.conn.Received(reinterpret_cast<const uint8_t *>(piece.data()), piece.size());
            }
            EXPECT_EQ(Hex(taker.got), Hex(c.taken)) << c.what << " chunk " << chunk;
            EXPECT_EQ(t.Row(1), c.row1) << c.what << " chunk " << chunk;
            EXPECT_EQ(Hex(t.sent), c.sent) << c.what << " chunk " << chunk;
        }
    }
}

TEST(Telnet, LongSubnegotiationNeverReachesTheScreen)
{
    Conn t;
    t.Receive("\xff\xfa\x18\x01" + std::string(5000, 'x'));
    EXPECT_EQ(t.conn.telnetStage.state(), TelnetStage::State::Sub);
    EXPECT_EQ(t.Row(1), "");
    t.Receive("\xff\xf0" "after");
    EXPECT_EQ(t.sent.substr(0, 4), std::string("\xff\xfa\x18\x00", 4)); // TERMINAL-TYPE IS
    EXPECT_EQ(t.Row(1), "after");
}

// ----- the real telnetd -----

class Socket {
public:
    explicit Socket(uint16_t port)
    {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~Socket()
    {
        if (fd_ >= 0) close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    void Write(const uint8_t *d, size_t n)
    {
        while (n > 0) {
            const ssize_t w = ::write(fd_, d, n);
            if (w <= 0) return;
            d += w;
            n -= size_t(w);
        }
    }
    // One receive of at most 4096 bytes; empty after timeoutMs or at the end of the stream.
    std::string Read(int timeoutMs)
    {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return {};
        char buf[4096];
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        return n > 0 ? std::string(buf, size_t(n)) : std::string();
    }

private:
    int fd_ = -1;
};

TEST(TelnetTelnetd, RealServerLearnsTheTerminalTypeAndWindowSize)
{
    if (!vetra::test::TelnetdHost::Available()) GTEST_SKIP() << "no telnetd";
    TempDir dir;
    vetra::test::TelnetdHost host(vetra::test::WriteProgram(dir.file("show"), vetra::test::kShowTermAndSize));
    ASSERT_TRUE(host.listening());

    Conn t;
    t.conn.settings.terminalType = "VT100";
    t.conn.settings.columns = 100;
    t.conn.settings.rows = 30;
    t.conn.InitScreen(false);
    Socket sock(host.port());
    ASSERT_TRUE(sock.ok());
    t.conn.rawSink = [&](const uint8_t *d, size_t n) { sock.Write(d, n); };

    std::string screenText;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline &&
           screenText.find("SIZE=") == std::string::npos) {
        const std::string got = sock.Read(200);
        t.Receive(got);
        screenText.clear();
        for (int r = 1; r <= t.conn.screen.rows; ++r) screenText += t.Row(r) + "\n";
    }
    EXPECT_NE(screenText.find("TERM=vt100"), std::string::npos) << screenText;
    EXPECT_NE(screenText.find("SIZE=30 100"), std::string::npos) << screenText;
}

} // namespace
