// Scripts against a host on 127.0.0.1: the real engine module (from bin/), a real connection.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "support/ConnFixture.h"
#include "support/LoopbackHost.h"
#include "core/CodePage.h"
#include "script/ScriptSession.h"

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace vetra::test {
namespace {

class ScriptTest : public ConnFixture {
protected:
    struct Outcome {
        bool ended = false;
        int code = -1;
        QString error;
        QStringList logs, notes;
    };

    void SetUp() override
    {
        ConnFixture::SetUp();
        output = QString::fromStdString(dir.file("out"));
    }

    TelnetConn *Connected()
    {
        TelnetConn *conn = OpenConnected("127.0.0.1", host.portText());
        EXPECT_TRUE(WaitFor([&] { return host.clientConnected(); }));
        return conn;
    }

    // Starts the script (written to a file first) on conn; what it does lands in `outcome`.
    ScriptSession *Start(TelnetConn &conn, const std::string &source, const std::string &file = "test.js")
    {
        const std::string path = dir.file(file);
        std::ofstream(path, std::ios::binary) << source;
        outcome = {};
        ScriptHandlers h;
        h.log = [this](const QString &t) { outcome.logs << t; };
        h.notify = [this](const QString &t) { outcome.notes << t; };
        h.finished = [this](int code, const QString &error) {
            outcome.ended = true;
            outcome.code = code;
            outcome.error = error;
        };
        QString error;
        ScriptSession *s = sessions.start(conn, QString::fromStdString(path), output, h, &error);
        EXPECT_NE(s, nullptr) << error.toStdString();
        return s;
    }

    bool Ended(int ms = 8000)
    {
        return WaitFor([&] { return outcome.ended; }, ms);
    }

    LoopbackHost host;
    ScriptSessions sessions;
    Outcome outcome;
    QString output;
};

TEST_F(ScriptTest, WaitsForAPromptAndAnswersIt)
{
    TelnetConn *conn = Connected();
    ASSERT_NE(conn, nullptr);
    Start(*conn, R"JS(
vetra.run(function* () {
    const m = yield vetra.waitFor("代号:");
    vetra.log(m[0] + " " + m.row + " " + m.col);
    vetra.send("guest\n");
    const again = yield vetra.waitFor(/代(号)/);   // already on the screen: at once
    vetra.log(again[1]);
    const pw = yield vetra.waitFor(/密码:\s*$/m);
    vetra.send("secret");
    vetra.key("Enter");
});
)JS");
    Pump(100);
    EXPECT_EQ(host.received(), "") << "nothing is sent before the prompt";
    host.Send("\x1b[2;5H\xC7\xEB\xCA\xE4\xC8\xEB\xB4\xFA\xBA\xC5:"); // 请输入代号: at row 1, column 4
    ASSERT_TRUE(host.WaitForReceived("guest\r"));
    host.Send("\r\n\xC3\xDC\xC2\xEB: ");                                // 密码:
    ASSERT_TRUE(host.WaitForReceived("secret\r"));
    ASSERT_TRUE(Ended());
    EXPECT_EQ(outcome.code, 0) << outcome.error.toStdString();
    EXPECT_EQ(outcome.logs, (QStringList{"代号: 1 7", "号"}));
    EXPECT_EQ(host.received(), "guest\rsecret\r");
}

TEST_F(ScriptTest, AWaitThatTimesOutGivesNull)
{
    TelnetConn *conn = Connected();
    ASSERT_NE(conn, nullptr);
    QElapsedTimer t;
    t.start();
    Start(*conn, R"JS(
vetra.waitFor(/never/, { timeout: 300 }).then(m => vetra.exit(m === null ? 7 : 8));
)JS");
    ASSERT_TRUE(Ended());
    EXPECT_EQ(outcome.code, 7) << outcome.error.toStdString();
    EXPECT_GE(t.elapsed(), 300);
}

TEST_F(ScriptTest, OnScreenFiresEachTimeThePatternNewlyAppears)
{
    TelnetConn *conn = Connected();
    ASSERT_NE(conn, nullptr);
    host.Send("PING");
    ASSERT_TRUE(WaitFor([&] { return Row(*conn, 0).rfind("PING", 0) == 0; }));
    // Present when the trigger is set: that is not an appearance.
    Start(*conn, R"JS(
let n = 0;
vetra.onScreen("PING", m => {
    ++n;
    vetra.send("pong" + n + "\n");
    if (n === 2) vetra.exit(n);
});
)JS");
    Pump(200);
    host.Send("\x1b[2J");
    Pump(200);
    host.Send("PING");
    ASSERT_TRUE(host.WaitForReceived("pong1\r"));
    host.Send(" and more text while it stays");
    Pump(300);
    EXPECT_EQ(host.received(), "pong1\r") << "a pattern that stays on the screen fires once";
    host.Send("\x1b[H\x1b[2J");
    Pump(200);
    host.Send("\x1b[5;1HPING");
    ASSERT_TRUE(Ended());
    EXPECT_EQ(outcome.code, 2) << outcome.error.toStdString();
    EXPECT_EQ(host.received(), "pong1\rpong2\r");
}

// A hang-up ends the waits with null and runs the onDisconnect handlers, once each; a trigger
// keeps a script only while connected.
TEST_F(ScriptTest, AHangUpEndsTheWaitsAndTellsTheScript)
{
    TelnetConn *conn = Connected();
    ASSERT_NE(conn, nullptr);
    Start(*conn, R"JS(
let gone = 0;
vetra.onScreen("never shown either", () => {});
vetra.onDisconnect(() => { ++gone; vetra.log("gone " + gone); });
vetra.run(function* () {
    const m = yield vetra.waitFor("never shown", { timeout: 60000 });
    vetra.log("wait " + m + " connected " + gone);
});
)JS");
    Pump(200);
    EXPECT_FALSE(outcome.ended);
    host.HangUp();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(outcome.code, 0) << outcome.error.toStdString();
    EXPECT_EQ(outcome.logs, (QStringList{"gone 1", "wait null connected 1"}));
}

// However the script loops, it is stopped after about a second, and the event loop, the
// connection and the next script go on.
TEST_F(ScriptTest, ARunawayLoopIsInterruptedAndEverythingElseGoesOn)
{
    TelnetConn *conn = Connected();
    ASSERT_NE(conn, nullptr);
    const struct {
        const char *name;
        const char *source;
    } cases[] = {
        {"at the top", "while (true) {}"},
        {"in a generator step", "vetra.run(function* () { yield vetra.sleep(10); for (;;) {} });"},
        {"in a promise callback", "vetra.sleep(10).then(() => { for (;;) {} });"},
        {"catching the interrupt", "vetra.sleep(10).then(() => { for (;;) { try { for (;;) {} } catch (e) {} } });"},
        {"in a screen trigger", "vetra.onScreen('LOOP', () => { while (true) {} });"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(20);
        QElapsedTimer t;
        t.start();
        Start(*conn, c.source);
        if (std::string(c.name) == "in a screen trigger") host.Send("\x1b[2JLOOP");
        ASSERT_TRUE(Ended(6000));
        EXPECT_EQ(outcome.code, 1);
        EXPECT_TRUE(outcome.error.contains("1 秒")) << outcome.error.toStdString();
        EXPECT_LT(t.elapsed(), 3000);
        const int before = ticks;
        Pump(200);
        EXPECT_GT(ticks, before) << "the event loop runs again";
    }
    // The tab still works: a new script on it sends and ends.
    Start(*conn, "vetra.send('after');");
    ASSERT_TRUE(host.WaitForReceived("after"));
    ASSERT_TRUE(Ended());
    EXPECT_EQ(outcome.code, 0) << outcome.error.toStdString();
}

TEST_F(ScriptTest, SaveWritesInsideItsFolderOnly)
{
    TelnetConn *conn = Connected();
    ASSERT_NE(conn, nullptr);
    std::filesystem::create_directories(output.toStdString());
    std::filesystem::create_symlink(dir.path(), output.toStdString() + "/link");
    Start(*conn, R"JS(
const names = ["../escape.txt", "/tmp/escape.txt", "sub/../../escape.txt", "", "link/escape.txt", "./fine.txt"];
for (const n of names) {
    try { vetra.save(n, "x"); vetra.log("saved " + n); } catch (e) { vetra.log("refused " + n); }
}
vetra.save("list.txt", "第一行\n");
vetra.save("sub/deep.txt", "deep");
)JS");
    ASSERT_TRUE(Ended());
    EXPECT_EQ(outcome.code, 0) << outcome.error.toStdString();
    EXPECT_EQ(outcome.logs, (QStringList{"refused ../escape.txt", "refused /tmp/escape.txt", "refused sub/../../escape.txt",
                                         "refused ", "refused link/escape.txt", "saved ./fine.txt"}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("escape.txt")));
    QFile list(output + "/list.txt");
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(list.readAll()), "第一行\n");
    EXPECT_TRUE(QFile::exists(output + "/sub/deep.txt"));
}

TEST_F(ScriptTest, AnErrorShowsItsLineAndStopsThatScriptOnly)
{
    TelnetConn *conn = Connected();
    ASSERT_NE(conn, nullptr);
    // A second script on the same tab keeps running while each faulty one stops.
    Outcome keeper;
    ScriptHandlers h;
    h.finished = [&](int code, const QString &error) { keeper.ended = true; };
    std::ofstream(dir.file("keeper.js")) << "vetra.onScreen('KEEP', () => vetra.send('kept'));";
    QString error;
    ASSERT_NE(sessions.start(*conn, QString::fromStdString(dir.file("keeper.js")), output, h, &error), nullptr);

    const struct {
        const char *name;
        const char *source;
        const char *line;
    } cases[] = {
        {"syntax error", "vetra.log('a');\n\nfunction (\n", "第 3 行"},
        {"thrown at the top", "\n\nnull.x = 1;\n", "第 3 行"},
        {"from a vetra call", "vetra.log('a');\nvetra.key('NoSuchKey');\n", "第 2 行"},
        {"in a generator", "vetra.run(function* () {\n  yield vetra.sleep(1);\n  undefinedName();\n});\n", "第 3 行"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Start(*conn, c.source, "faulty.js");
        ASSERT_TRUE(Ended());
        EXPECT_EQ(outcome.code, 1);
        EXPECT_TRUE(outcome.error.startsWith("faulty.js " + QString::fromUtf8(c.line))) << outcome.error.toStdString();
    }
    EXPECT_FALSE(keeper.ended);
    host.Send("KEEP");
    EXPECT_TRUE(host.WaitForReceived("kept"));
}

TEST_F(ScriptTest, TheEngineOffersNoOtherWayOut)
{
    TelnetConn *conn = Connected();
    ASSERT_NE(conn, nullptr);
    Start(*conn, R"JS(
for (const name of ["require", "XMLHttpRequest", "fetch", "Qt", "importScripts", "process", "print", "gc"])
    vetra.log(name + " " + typeof this[name]);
vetra.log("deleteLater " + typeof vetra.deleteLater + " " + Object.isFrozen(vetra));
try { eval("import('/etc/passwd')"); vetra.log("import ran"); } catch (e) { vetra.log("import refused"); }
)JS");
    ASSERT_TRUE(Ended());
    EXPECT_EQ(outcome.code, 0) << outcome.error.toStdString();
    EXPECT_EQ(outcome.logs, (QStringList{"require undefined", "XMLHttpRequest undefined", "fetch undefined",
                                         "Qt undefined", "importScripts undefined", "process undefined",
                                         "print undefined", "gc undefined", "deleteLater undefined true",
                                         "import refused"}));
}

TEST_F(ScriptTest, ScreenSiteKeysAndReplies)
{
    config.appPassword = "pw";
    SiteSettings s;
    const std::string site = SiteFile(s, {{"never-shown", " hello^M", 1, 0}, {"never-shown", "*s3cret^M", 1, 0}});
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), site);
    ASSERT_NE(conn, nullptr);
    ASSERT_TRUE(WaitFor([&] { return host.clientConnected(); }));
    host.Send("\x1b[1;31m\xBA\xEC\x1b[0m \x1b[5;44mB\x1b[0m\x1b[3;7H");  // 红 in bright red, a blinking B on blue
    ASSERT_TRUE(WaitFor([&] { return Row(*conn, 0).find('B') != std::string::npos; }));
    Start(*conn, R"JS(
const s = vetra.screen;
const red = s.cell(0, 0), right = s.cell(0, 1), b = s.cell(0, 3);
vetra.log([s.rows, s.cols, JSON.stringify(s.text(0).replace(/ +$/, "")), s.cursor.row, s.cursor.col].join(" "));
vetra.log([red.ch, red.fg, red.bright, JSON.stringify(right.ch), b.ch, b.bg, b.blink].join(" "));
vetra.log(vetra.site.name + " " + vetra.site.address + " " + s.board);
try { s.text(24); } catch (e) { vetra.log(e.name); }
vetra.key("q"); vetra.key("Ctrl+C"); vetra.key("Enter");
vetra.sendReply(2); vetra.sendReply(1);
try { vetra.sendReply(3); } catch (e) { vetra.log(e.name); }
)JS");
    ASSERT_TRUE(Ended());
    EXPECT_EQ(outcome.code, 0) << outcome.error.toStdString();
    EXPECT_EQ(outcome.logs, (QStringList{"24 80 \"红 B\" 2 6", "红 1 true \"\" B 4 true",
                                         "site telnet://127.0.0.1:" + QString::fromStdString(host.portText()) + " null",
                                         "RangeError", "RangeError"}));
    ASSERT_TRUE(host.WaitForReceived("hello\r"));
    EXPECT_EQ(host.received(), "q\x03\rs3cret\rhello\r");
}

// What a script reads and sends is in the tab's code page.
TEST_F(ScriptTest, TextAndSendFollowTheTabsCodePage)
{
    const struct {
        SiteCodePage page;
        std::string shown; // host bytes of "測試 中"
        std::string sent;  // host bytes of "中文" and Enter
    } cases[] = {
        {SiteCodePage::Gb, "\xB2\xE2\xCA\xD4 \xD6\xD0", "\xD6\xD0\xCE\xC4\r"},
        {SiteCodePage::Big5, "\xB4\xFA\xB8\xD5 \xA4\xA4", "\xA4\xA4\xA4\xE5\r"},
        {SiteCodePage::Utf8Big5, "\xE6\xB8\xAC\xE8\xA9\xA6 \xE4\xB8\xAD", "\xE4\xB8\xAD\xE6\x96\x87\r"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(CodePageName(c.page));
        SiteSettings s;
        s.extras.codePage = c.page;
        LoopbackHost board;
        TelnetConn *conn = OpenConnected("127.0.0.1", board.portText(), SiteFile(s));
        ASSERT_NE(conn, nullptr);
        ASSERT_TRUE(WaitFor([&] { return board.clientConnected(); }));
        board.Send(c.shown);
        Start(*conn, R"JS(
vetra.run(function* () {
    const m = yield vetra.waitFor(/測試|测试/, { timeout: 3000 });
    vetra.log(m ? vetra.screen.text(0).replace(/ +$/, "") + "|" + vetra.screen.cell(0, 5).ch : "no match");
    vetra.send("中文\n");
});
)JS");
        ASSERT_TRUE(Ended());
        EXPECT_EQ(outcome.code, 0) << outcome.error.toStdString();
        const QString shown = c.page == SiteCodePage::Gb ? "测试 中|中" : "測試 中|中";
        EXPECT_EQ(outcome.logs, QStringList{shown});
        ASSERT_TRUE(board.WaitForReceived(c.sent));
        EXPECT_EQ(board.received(), c.sent);
        conn->Destroy();
    }
}

// The screen as the board recognition reads it; null where it is not sure.
TEST_F(ScriptTest, BoardIsTheRecognisedScreen)
{
    TelnetConn *conn = Connected();
    ASSERT_NE(conn, nullptr);
    const char *source = R"JS(
const b = vetra.screen.board;
vetra.log(b === null ? "null" : b.kind + " " + b.items.length + " " + b.cursorRow + " " + b.items[1].row + " " +
          JSON.stringify(b.items[1].keys) + " " + b.reader);
)JS";
    host.Send("just some text");
    ASSERT_TRUE(WaitFor([&] { return Row(*conn, 0).rfind("just", 0) == 0; }));
    Start(*conn, source);
    ASSERT_TRUE(Ended());
    host.Send(Utf8ToGbk("\x1b[2J\x1b[H版主: SYSOP                    复旦泉                    讨论区 [test]\r\n"
                        " 离开[←,e] 选择[↑,↓] 阅读[→,Rtn] 发文章[Ctrl-P] 砍信[d] 备忘录[TAB] 求助[h]\r\n"
                        "  编号   刊 登 者     日  期  标  题                    在线:1    [一般模式]\r\n"
                        "     1   SYSOP        Jan  2  ○ 站规\r\n"
                        ">    2   guest        Jan  2  ○ 测试\r\n"
                        "     3   guest        Jan  2  Re: 测试\r\n"));
    ASSERT_TRUE(WaitFor([&] { return Row(*conn, 5).find("Re:") != std::string::npos; }));
    const QStringList first = outcome.logs;
    Start(*conn, source);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(outcome.code, 0) << outcome.error.toStdString();
    EXPECT_EQ(first, QStringList{"null"});
    ASSERT_EQ(outcome.logs.size(), 1);
    EXPECT_TRUE(outcome.logs[0].startsWith("articleList 3 4 4 ")) << outcome.logs[0].toStdString();
    EXPECT_TRUE(outcome.logs[0].endsWith(" null")) << outcome.logs[0].toStdString();
}

} // namespace
} // namespace vetra::test
