// A file transfer's edges in the connection: its start found in the host's data at any split,
// the data diverted whole while it runs, nothing of the user's sent meanwhile, the host told at
// once when there is no transfer to run, and the screen back afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "conn/ConnContext.h"
#include "conn/Telnet.h"
#include "conn/TelnetConn.h"
#include "conn/Zmodem.h"

namespace vetra {
namespace {

using namespace std::string_literals;

const std::string kZrqinit = "**\x18" "B00000000000000\r\x8a\x11";
const std::string kZrinit = "**\x18" "B0100000023be50\r\x8a\x11";

// Feeds `stream` to a scanner in pieces of `piece` bytes; where it found a start, as an offset
// into the whole stream (npos when none), and of which direction.
std::pair<size_t, TransferDirection> ScanInPieces(ZmodemScanner &scanner, const std::string &stream, size_t piece)
{
    const auto *p = reinterpret_cast<const uint8_t *>(stream.data());
    for (size_t at = 0; at < stream.size(); at += piece) {
        const size_t n = std::min(piece, stream.size() - at);
        const ZmodemScanner::Found f = scanner.Scan(p + at, n);
        if (f.found) return {at + f.end, f.direction};
    }
    return {std::string::npos, TransferDirection::Download};
}

TEST(ZmodemScanner, FindsTheStartAtEverySplit)
{
    struct Case {
        const char *name;
        std::string stream;
        size_t end; // just past the six start bytes; npos: none
        TransferDirection direction = TransferDirection::Download;
    } cases[] = {
        {"sz on the host", "rz\r" + kZrqinit, 3 + 6},
        {"rz on the host", "rz waiting to receive." + kZrinit, 22 + 6, TransferDirection::Upload},
        {"at the very start", kZrqinit, 6},
        {"after stars", "***" + kZrqinit, 3 + 6},
        {"after a lone CAN", "\x18*\x18" + kZrinit, 3 + 6, TransferDirection::Upload},
        {"another header type", "**\x18" "B0300000000", std::string::npos},
        {"one star", "*\x18" "B00000000", std::string::npos},
        {"binary header", "*\x18" "C\x04\x00\x00"s, std::string::npos},
        {"text", "\x1b[1;31m**BBS** \x18B00\xb0\xa1", std::string::npos},
    };
    for (const Case &c : cases) {
        for (size_t piece = 1; piece <= c.stream.size(); ++piece) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            ZmodemScanner scanner;
            auto [end, direction] = ScanInPieces(scanner, c.stream, piece);
            EXPECT_EQ(end, c.end);
            if (end != std::string::npos) EXPECT_EQ(direction, c.direction);
        }
    }
}

// A Transfers that takes every start (or none) and records what its sink was given.
struct RecordingTransfers : Transfers, TransferSink {
    bool accept = true;
    std::vector<TransferRequest> requests;
    TransferLink *link = nullptr;
    std::string data;
    bool gone = false;
    TransferSink *Begin(const TransferRequest &request, TransferLink &l) override
    {
        requests.push_back(request);
        if (!accept) return nullptr;
        link = &l;
        return this;
    }
    size_t HostData(const uint8_t *d, size_t n) override
    {
        data.append(reinterpret_cast<const char *>(d), n);
        return n;
    }
    bool wantsData() const override { return true; }
    void LinkGone() override { gone = true; }
    // The clock: what is to run later waits here until the test lets the time pass.
    std::vector<std::function<void()>> later;
    bool Later(int, std::function<void()> run) override
    {
        later.push_back(std::move(run));
        return true;
    }
    void TimePasses()
    {
        std::vector<std::function<void()>> due;
        due.swap(later);
        for (auto &run : due) run();
    }
};

struct Conn {
    RecordingTransfers transfers;
    TelnetConn conn;
    std::string sent;
    Conn()
    {
        conn.InitScreen(false);
        conn.context().transfers = &transfers;
        conn.rawSink = [this](const uint8_t *d, size_t n) { sent.append(reinterpret_cast<const char *>(d), n); };
    }
    ~Conn() { conn.context().transfers = nullptr; }
    void Receive(const std::string &bytes) { ScanReceived(conn, reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()); }
    std::string Row(int r) const
    {
        const TermLine *l = conn.screen.line(conn.screen.screenTop + r - 1);
        std::string s(reinterpret_cast<const char *>(l->chars()), l->cols());
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
};

TEST(ZmodemConn, HostDataGoesWholeToTheTransfer)
{
    // On telnet the host's 0xFF comes as IAC IAC and reaches the transfer as one byte.
    const std::string frames = "*\x18" "C\x0a\xff\x18" "h\x00\x11\x13"s;
    const std::string wire = "*\x18" "C\x0a\xff\xff\x18" "h\x00\x11\x13"s;
    const std::string stream = "hello rz\r" + kZrqinit + wire;
    for (size_t piece = 1; piece <= stream.size(); ++piece) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        Conn c;
        for (size_t at = 0; at < stream.size(); at += piece) c.Receive(stream.substr(at, piece));
        ASSERT_EQ(c.transfers.requests.size(), 1u);
        EXPECT_EQ(c.transfers.requests[0].direction, TransferDirection::Download);
        EXPECT_TRUE(c.transfers.requests[0].telnet);
        EXPECT_EQ(c.transfers.data, kZrqinit + frames);
        // The screen shows the text before the start and none of the start, however it was
        // split; nothing held is shown later either.
        EXPECT_EQ(c.Row(1), "hello rz");
        c.transfers.TimePasses();
        EXPECT_EQ(c.Row(1), "hello rz");
    }
}

// The last bytes of a receive that could begin a start wait for the next receive: shown at once
// when it shows they were text, or after a short quiet when nothing comes.
TEST(ZmodemConn, PossibleStartAtTheEndOfAReceive)
{
    struct Case {
        const char *name;
        std::vector<std::string> receives;
        std::string before; // row 1 before the quiet
        std::string after;  // and after it
        size_t starts = 0;
    } cases[] = {
        {"stars then a start", {"look **", "\x18" "B00000000000000\r\x8a\x11"}, "look", "look", 1},
        {"a star then a start", {"*", "*\x18" "B0100000023be50\r"}, "", "", 1},
        {"a star of text before a start", {"a*", "**\x18" "B00000000000000\r"}, "a*", "a*", 1},
        {"all but the type", {"**\x18" "B0", "0000000000000\r"}, "", "", 1},
        {"prompt ending in a star", {"rating *"}, "rating", "rating *", 0},
        {"stars ending a line", {"** BBS **"}, "** BBS", "** BBS **", 0},
        {"stars then text", {"x **", "y"}, "x **y", "x **y", 0},
        {"another header", {"**\x18" "B0", "3"}, "**B03", "**B03", 0},
        {"stars then a star", {"*", "*", "*"}, "*", "***", 0},
        {"one byte at a time", {"*", "*", "\x18", "B", "0", "9"}, "**B09", "**B09", 0},
        {"a quiet, then more", {"*", "", "x"}, "*x", "*x", 0}, // "": the quiet passes here
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Conn conn;
        for (const std::string &r : c.receives) {
            if (r.empty()) conn.transfers.TimePasses();
            else conn.Receive(r);
        }
        EXPECT_EQ(conn.transfers.requests.size(), c.starts);
        EXPECT_EQ(conn.Row(1), c.before);
        conn.transfers.TimePasses();
        EXPECT_EQ(conn.Row(1), c.after);
        // A quiet that was cut short by more data shows nothing twice.
        conn.transfers.TimePasses();
        EXPECT_EQ(conn.Row(1), c.after);
    }
}

TEST(ZmodemConn, NothingHeldWithoutAClock)
{
    // A Transfers that cannot call back (vetra-cli replay has none at all): "*" is shown at once.
    struct NoClock : RecordingTransfers {
        bool Later(int, std::function<void()>) override { return false; }
    } transfers;
    TelnetConn conn;
    conn.InitScreen(false);
    conn.context().transfers = &transfers;
    const std::string text = "5 **";
    ScanReceived(conn, reinterpret_cast<const uint8_t *>(text.data()), text.size());
    const TermLine *l = conn.screen.line(conn.screen.screenTop);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(l->chars()), 4), "5 **");
    conn.context().transfers = nullptr;
}

TEST(ZmodemConn, OnlyTheTransferSendsWhileItRuns)
{
    Conn c;
    c.Receive("rz waiting to receive." + kZrinit);
    ASSERT_NE(c.transfers.link, nullptr);
    EXPECT_TRUE(c.conn.transferRunning());
    c.sent.clear();
    // A key, a paste: dropped, they would land inside the file.
    EXPECT_EQ(c.conn.SendRaw("j"), -1);
    EXPECT_EQ(c.conn.SendText("text\r"), -1);
    EXPECT_EQ(c.sent, "");
    // The transfer's own bytes go out with 0xFF doubled on telnet.
    const std::string file = "\x00\xff\x18\xff"s;
    EXPECT_EQ(c.transfers.link->SendTransferData(reinterpret_cast<const uint8_t *>(file.data()), file.size()), long(file.size()));
    EXPECT_EQ(c.sent, "\x00\xff\xff\x18\xff\xff"s);
    // Ended with the host's next text: on the screen, and keys go out again.
    const std::string after = "\r\nPROMPT$ ";
    c.transfers.link->TransferEnded(reinterpret_cast<const uint8_t *>(after.data()), after.size());
    EXPECT_FALSE(c.conn.transferRunning());
    EXPECT_EQ(c.Row(2), "PROMPT$");
    c.Receive("more");
    EXPECT_EQ(c.Row(2), "PROMPT$ more");
    c.sent.clear();
    EXPECT_EQ(c.conn.SendRaw("j"), 1);
    EXPECT_EQ(c.sent, "j");
}

TEST(ZmodemConn, NoTransferToRunTellsTheHostAtOnce)
{
    Conn c;
    c.transfers.accept = false;
    c.Receive("rz\r" + kZrqinit + "after");
    ASSERT_EQ(c.transfers.requests.size(), 1u);
    EXPECT_EQ(c.sent, std::string(kZmodemAbort));
    EXPECT_FALSE(c.conn.transferRunning());
    EXPECT_NE(c.Row(1).find("after"), std::string::npos);
}

TEST(ZmodemConn, TheTransferIsToldWhenTheConnectionGoes)
{
    RecordingTransfers transfers;
    {
        TelnetConn conn;
        conn.InitScreen(false);
        conn.context().transfers = &transfers;
        conn.UseTelnetLayer(false);
        conn.HostData(reinterpret_cast<const uint8_t *>(kZrqinit.data()), kZrqinit.size());
        ASSERT_EQ(transfers.requests.size(), 1u);
        EXPECT_FALSE(transfers.requests[0].telnet);
        EXPECT_FALSE(transfers.gone);
    }
    EXPECT_TRUE(transfers.gone);
}

} // namespace
} // namespace vetra
