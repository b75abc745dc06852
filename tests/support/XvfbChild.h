#pragma once
// Tests that need a real X server (the primary selection, root-window key grabs): the test program
// starts itself again on an Xvfb of its own with the xcb platform, running one test, and reads the
// verdict from its exit status. In the ordinary (offscreen) run the child's test body is skipped.
#include <QCoreApplication>
#include <QProcess>
#include <QString>

#include "XvfbServer.h"

namespace vetra::test {

inline constexpr const char *kXvfbChildMode = "VETRA_XVFB_CHILD";
inline constexpr int kChildPassed = 20, kChildFailed = 21;

inline bool InXvfbChild() { return !qgetenv(kXvfbChildMode).isEmpty(); }

// The exit status of this program run with --gtest_filter=`filter` on a new X server; -1 when no
// server could be started or the child did not end within a minute.
inline int RunOnOwnXvfb(const QString &filter)
{
    XvfbServer server;
    if (!server.start(300, "640x480x24", nullptr)) return -1;

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kXvfbChildMode, "1");
    env.insert("DISPLAY", server.display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    // The child ends with exit() from inside a test; what the X libraries keep then is no leak.
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + (env.contains("ASAN_OPTIONS") ? ":" : "") + "detect_leaks=0");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filter});
    const bool finished = child.waitForFinished(60000);
    if (!finished) child.kill();
    return finished ? child.exitCode() : -1;
}

} // namespace vetra::test
