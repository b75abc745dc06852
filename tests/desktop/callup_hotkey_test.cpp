// The call-up hot key on a real X server: this program starts itself again on an Xvfb of its own
// with the xcb platform, grabs the key there and has xdotool press it through the server.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>
#include <gtest/gtest.h>

#include "desktop/CallUpHotKey.h"

#include "WaitFor.h"

using namespace vetra;

namespace {

using vetra::test::WaitFor;

constexpr int kPassed = 20, kFailed = 21;
constexpr const char *kChildMode = "VETRA_HOTKEY_CHILD";

int Press(const QString &keys)
{
    return QProcess::execute("xdotool", {"key", keys});
}

} // namespace

// The body on the X server; skipped in an ordinary run.
TEST(CallUpHotKeyOnX11, Run)
{
    if (qgetenv(kChildMode).isEmpty()) GTEST_SKIP() << "runs only on the test's own X server";
    int presses = 0;
    CallUpHotKey key([&] { ++presses; });
    bool ok = CallUpHotKey::Available();
    ok = ok && key.registerKey(0xC0, 1); // Alt + ` , the first-start key
    ok = ok && Press("alt+grave") == 0 && WaitFor([&] { return presses == 1; });
    ok = ok && Press("ctrl+grave") == 0 && Press("grave") == 0; // other modifiers are not the key
    // Caps Lock on does not stop the key.
    ok = ok && Press("Caps_Lock") == 0 && Press("alt+grave") == 0 && WaitFor([&] { return presses == 2; });
    Press("Caps_Lock");
    // A new key replaces the old one.
    ok = ok && key.registerKey('K', 2 | 4) && Press("alt+grave") == 0 && Press("ctrl+shift+k") == 0 &&
         WaitFor([&] { return presses == 3; });
    key.release();
    ok = ok && Press("ctrl+shift+k") == 0;
    WaitFor([] { return false; }, 300); // any late press would arrive here
    ok = ok && presses == 3 && !key.registered();
    std::exit(ok ? kPassed : kFailed);
}

// The tests run on the offscreen platform, which, like a Wayland session, has no system-wide keys.
TEST(CallUpHotKeyElsewhere, SaysItIsUnavailableAndGrabsNothing)
{
    if (!qgetenv(kChildMode).isEmpty()) GTEST_SKIP();
    EXPECT_FALSE(CallUpHotKey::Available());
    CallUpHotKey key([] {});
    EXPECT_FALSE(key.registerKey(0xC0, 1));
    EXPECT_FALSE(key.registered());
}

TEST(CallUpHotKeyOnX11, GrabsTheKeyOnTheRootWindow)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    QProcess server;
    QString display;
    for (int n = 300 + getpid() % 50; n < 420 && display.isEmpty(); ++n) {
        if (QFile::exists(QString("/tmp/.X%1-lock").arg(n))) continue;
        server.start("Xvfb", {QString(":%1").arg(n), "-screen", "0", "640x480x24", "-nolisten", "tcp"});
        if (!server.waitForStarted()) break;
        if (WaitFor([&] { return QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)); }, 5000))
            display = QString(":%1").arg(n);
        else {
            server.kill();
            server.waitForFinished();
        }
    }
    ASSERT_FALSE(display.isEmpty()) << "no X server";

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildMode, "1");
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CallUpHotKeyOnX11.Run"});
    bool finished = child.waitForFinished(60000);
    if (!finished) child.kill();
    server.terminate();
    server.waitForFinished(5000);
    ASSERT_TRUE(finished);
    EXPECT_EQ(child.exitCode(), kPassed);
}
