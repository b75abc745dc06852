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
#include "XvfbChild.h"

using namespace vetra;

namespace {

using namespace vetra::test;

int Press(const QString &keys)
{
    return QProcess::execute("xdotool", {"key", keys});
}

} // namespace

// The body on the X server; skipped in an ordinary run.
TEST(CallUpHotKeyOnX11, Run)
{
    if (!InXvfbChild()) GTEST_SKIP() << "runs only on the test's own X server";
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
    std::exit(ok ? kChildPassed : kChildFailed);
}

// The tests run on the offscreen platform, which, like a Wayland session, has no system-wide keys.
TEST(CallUpHotKeyElsewhere, SaysItIsUnavailableAndGrabsNothing)
{
    if (InXvfbChild()) GTEST_SKIP();
    EXPECT_FALSE(CallUpHotKey::Available());
    CallUpHotKey key([] {});
    EXPECT_FALSE(key.registerKey(0xC0, 1));
    EXPECT_FALSE(key.registered());
}

TEST(CallUpHotKeyOnX11, GrabsTheKeyOnTheRootWindow)
{
    if (InXvfbChild()) GTEST_SKIP();
    if (!HaveXvfb("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    EXPECT_EQ(RunOnOwnXvfb("CallUpHotKeyOnX11.Run"), kChildPassed);
}
