// The first doubled cursor key asks the board how it steps over a double-byte character: hosts on
// loopback that step by character, by byte, or never answer.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "ConnFixture.h"
#include "WaitFor.h"
#include "formats/SiteFile.h"
#include "view/BbsView.h"

using namespace vetra;
using namespace vetra::test;

namespace {

// One line "ab中文cd" (GBK): columns a 0, b 1, 中 2-3, 文 4-5, c 6, d 7. Left, Right and
// Backspace move the host's cursor by a whole character or by one byte, and it tells the client
// where the cursor is after each key; a silent host never answers.
class SteppingHost : public QObject {
public:
    enum Way { ByCharacter, ByByte, Silent };
    explicit SteppingHost(Way way) : way_(way)
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            client_ = server_.nextPendingConnection();
            QObject::connect(client_, &QTcpSocket::readyRead, this, [this] { Read(); });
            client_->write("\x1b[2J\x1b[1;1Hab\xD6\xD0\xCE\xC4" "cd");
            Place();
        });
    }
    std::string port() const { return std::to_string(server_.serverPort()); }
    void MoveTo(int col)
    {
        col_ = col;
        Place();
    }
    // A Firebird board's editor footer on the last row, or none.
    void Footer(bool editor)
    {
        client_->write(editor ? "\x1b[24;1H\xB1\xE0\xBC\xAD\xCE\xC4\xD5\xC2 Ctrl-Q \xC7\xF3\xD6\xFA  \xC0\xEB\xBF\xAA" // 编辑文章 Ctrl-Q 求助 离开
                              : "\x1b[24;1H\x1b[K");
        Place();
    }
    std::string received;
    Way way_;

private:
    bool Lead(int col) const { return col == 2 || col == 4; }
    void Read()
    {
        const QByteArray bytes = client_->readAll();
        for (char c : bytes) {
            received += c;
            pending_ += c;
            int step = 0;
            if (pending_ == "\x1b[D" || pending_ == "\b") step = -1;
            else if (pending_ == "\x1b[C") step = +1;
            else if (pending_.size() < 3 && std::string("\x1b[").compare(0, pending_.size(), pending_) == 0) continue;
            pending_.clear();
            if (step == 0 || way_ == Silent) continue;
            const int target = col_ + step;
            if (way_ == ByCharacter && step < 0 && target >= 0 && Lead(target - 1)) col_ = target - 1;
            else if (way_ == ByCharacter && step > 0 && Lead(col_)) col_ += 2;
            else col_ = target;
            Place();
        }
    }
    void Place() { client_->write(("\x1b[1;" + std::to_string(col_ + 1) + "H").c_str()); }

    QTcpServer server_;
    QTcpSocket *client_ = nullptr;
    std::string pending_;
    int col_ = 6;
};

class DbcsProbeTest : public ConnFixture {
protected:
    void SetUp() override
    {
        ConnFixture::SetUp();
        config.fontFollowsWindow = false;
        map.entries = {Entry(vk::kLeft, "\x1b[D"), Entry(vk::kRight, "\x1b[C"), Entry(vk::kBack, "\b"), Entry(vk::kDelete, "\x1b[3~")};
        view = std::make_unique<BbsView>(config);
        view->resize(800, 600);
        view->show();
    }
    void TearDown() override
    {
        view.reset();
        for (TelnetConn *c : Connections()) c->keyMap = nullptr; // the test's own map, not a loaded one
        ConnFixture::TearDown();
    }
    static KeyMapEntry Entry(uint16_t vk, const char *bytes)
    {
        KeyMapEntry e;
        e.vk = vk;
        e.setBytes(bytes);
        return e;
    }
    TelnetConn *Connect(SteppingHost &host, const std::string &settingsPath)
    {
        TelnetConn *conn = OpenConnected("127.0.0.1", host.port(), settingsPath);
        if (!conn) return nullptr;
        conn->keyMap = &map;
        view->SetConnection(conn);
        EXPECT_TRUE(WaitFor([&] { return conn->screen.cursorX == 6; }));
        return conn;
    }
    void Close(TelnetConn *conn)
    {
        view->SetConnection(nullptr);
        conn->keyMap = nullptr;
        conn->Destroy();
    }
    int StoredStep(const std::string &path)
    {
        SiteSettings s;
        AutoReplyList replies;
        EXPECT_TRUE(loadSiteSettings(path, config.defaultSite, s, replies, context.replyKey()));
        return s.extras.dbcsStep;
    }

    // Puts the host's cursor at `col`, forgets what the host got so far and presses `key`; false
    // when the cursor never got there.
    bool PressAt(SteppingHost &host, TelnetConn &conn, int col, Qt::Key key)
    {
        host.MoveTo(col);
        if (!WaitFor([&] { return conn.screen.cursorX == col; })) return false;
        host.received.clear();
        QTest::keyClick(view.get(), key);
        return true;
    }

    KeyMap map;
    std::unique_ptr<BbsView> view;
};

struct KeyCase {
    const char *name;
    Qt::Key key;
    int startCol, endCol;
    std::string once;
};
const KeyCase kKeys[] = {
    {"left", Qt::Key_Left, 6, 4, "\x1b[D"},
    {"right", Qt::Key_Right, 2, 4, "\x1b[C"},
    {"backspace", Qt::Key_Backspace, 6, 4, "\b"},
};

TEST_F(DbcsProbeTest, AHostSteppingByCharacterGetsOneKeyFromTheFirstPressOn)
{
    for (const KeyCase &k : kKeys) {
        SCOPED_TRACE(k.name);
        SteppingHost host(SteppingHost::ByCharacter);
        const std::string site = SiteFile(SiteSettings{});
        TelnetConn *conn = Connect(host, site);
        ASSERT_NE(conn, nullptr);
        ASSERT_TRUE(PressAt(host, *conn, k.startCol, k.key));
        ASSERT_TRUE(WaitFor([&] { return conn->screen.cursorX == k.endCol; }));
        Pump(3 * kDbcsProbeWaitMs); // past the wait: nothing more may follow
        EXPECT_EQ(host.received, k.once);
        EXPECT_EQ(conn->settings.extras.dbcsStep, SiteExtras::kDbcsStepByCharacter);
        EXPECT_EQ(StoredStep(site), SiteExtras::kDbcsStepByCharacter);
        // Learned: the next press over a double-byte character goes once at once, Delete too.
        ASSERT_TRUE(PressAt(host, *conn, k.startCol, k.key));
        EXPECT_FALSE(conn->dbcsProbePending());
        ASSERT_TRUE(WaitFor([&] { return host.received == k.once; }));
        ASSERT_TRUE(PressAt(host, *conn, 4, Qt::Key_Delete));
        ASSERT_TRUE(WaitFor([&] { return !host.received.empty(); }));
        Pump(50);
        EXPECT_EQ(host.received, "\x1b[3~");
        Close(conn);
    }
}

TEST_F(DbcsProbeTest, AHostSteppingByByteGetsTheSecondKeyAfterItsEcho)
{
    for (const KeyCase &k : kKeys) {
        SCOPED_TRACE(k.name);
        SteppingHost host(SteppingHost::ByByte);
        const std::string site = SiteFile(SiteSettings{});
        TelnetConn *conn = Connect(host, site);
        ASSERT_NE(conn, nullptr);
        ASSERT_TRUE(PressAt(host, *conn, k.startCol, k.key));
        ASSERT_TRUE(WaitFor([&] { return conn->screen.cursorX == k.endCol; }, 2000)) << "the second key never came";
        EXPECT_EQ(host.received, k.once + k.once);
        EXPECT_EQ(conn->settings.extras.dbcsStep, SiteExtras::kDbcsStepByByte);
        EXPECT_EQ(StoredStep(site), SiteExtras::kDbcsStepByByte);
        // Learned: both keys go together, no waiting for an echo.
        ASSERT_TRUE(PressAt(host, *conn, k.startCol, k.key));
        EXPECT_FALSE(conn->dbcsProbePending());
        ASSERT_TRUE(WaitFor([&] { return host.received.size() >= 2 * k.once.size(); }));
        EXPECT_EQ(host.received, k.once + k.once);
        Close(conn);
    }
}

// A Firebird board steps by character in its article editor and by byte in its one-line prompts:
// each is learned where it is met and kept apart.
TEST_F(DbcsProbeTest, TheEditorAndTheRestAreLearnedApart)
{
    SteppingHost host(SteppingHost::ByCharacter);
    const std::string site = SiteFile(SiteSettings{});
    TelnetConn *conn = Connect(host, site);
    ASSERT_NE(conn, nullptr);
    auto press = [&](bool editor, SteppingHost::Way way, const std::string &expected) {
        host.way_ = way;
        host.Footer(editor);
        host.MoveTo(6);
        EXPECT_TRUE(WaitFor([&] { return conn->screen.cursorX == 6 && conn->OnEditorScreen() == editor; }));
        host.received.clear();
        QTest::keyClick(view.get(), Qt::Key_Left);
        EXPECT_TRUE(WaitFor([&] { return conn->screen.cursorX == 4; }, 2000));
        Pump(2 * kDbcsProbeWaitMs);
        EXPECT_EQ(host.received, expected) << (editor ? "editor" : "prompt");
    };
    press(true, SteppingHost::ByCharacter, "\x1b[D");
    EXPECT_EQ(conn->settings.extras.dbcsStepEditor, SiteExtras::kDbcsStepByCharacter);
    EXPECT_EQ(conn->settings.extras.dbcsStep, SiteExtras::kDbcsStepUnknown);
    press(false, SteppingHost::ByByte, "\x1b[D\x1b[D"); // asks again outside the editor
    EXPECT_EQ(conn->settings.extras.dbcsStep, SiteExtras::kDbcsStepByByte);
    EXPECT_EQ(conn->settings.extras.dbcsStepEditor, SiteExtras::kDbcsStepByCharacter);
    SiteSettings stored;
    AutoReplyList replies;
    ASSERT_TRUE(loadSiteSettings(site, config.defaultSite, stored, replies, context.replyKey()));
    EXPECT_EQ(stored.extras.dbcsStepEditor, SiteExtras::kDbcsStepByCharacter);
    EXPECT_EQ(stored.extras.dbcsStep, SiteExtras::kDbcsStepByByte);
    // Known both ways now: each place gets its own at once.
    press(true, SteppingHost::ByCharacter, "\x1b[D");
    press(false, SteppingHost::ByByte, "\x1b[D\x1b[D");
    EXPECT_FALSE(conn->dbcsProbePending());
}

TEST_F(DbcsProbeTest, WithoutAnEchoTheSecondKeyFollowsAndTheNextPressAsksAgain)
{
    SteppingHost host(SteppingHost::Silent);
    const std::string site = SiteFile(SiteSettings{});
    TelnetConn *conn = Connect(host, site);
    ASSERT_NE(conn, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        host.received.clear();
        QTest::keyClick(view.get(), Qt::Key_Left);
        EXPECT_TRUE(conn->dbcsProbePending());
        ASSERT_TRUE(WaitFor([&] { return host.received == "\x1b[D"; }));
        ASSERT_TRUE(WaitFor([&] { return host.received == "\x1b[D\x1b[D"; }, 10 * kDbcsProbeWaitMs)) << host.received;
        EXPECT_EQ(conn->settings.extras.dbcsStep, SiteExtras::kDbcsStepUnknown);
    }
    // A key typed while the answer is awaited goes after the held one.
    host.received.clear();
    QTest::keyClick(view.get(), Qt::Key_Left);
    QTest::keyClick(view.get(), Qt::Key_X);
    ASSERT_TRUE(WaitFor([&] { return host.received.size() >= 7; }));
    Pump(3 * kDbcsProbeWaitMs);
    EXPECT_EQ(host.received, "\x1b[D\x1b[Dx");
    EXPECT_EQ(StoredStep(site), SiteExtras::kDbcsStepUnknown);
}

} // namespace
