#pragma once
// An X server of a test's own (Xvfb on a free display number) and xdotool against it, for tests
// that run the real program or need X11 itself.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <unistd.h>

#include "WaitFor.h"

namespace vetra::test {

inline bool HaveXvfb(const char *alsoNeeded = nullptr)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()) return false;
    return !alsoNeeded || !QStandardPaths::findExecutable(alsoNeeded).isEmpty();
}

class XvfbServer {
public:
    // Starts on the first free display from `first` (tests running at once pick different
    // `first`s); false when Xvfb, or `alsoNeeded`, is missing or no server came up.
    bool start(int first, const char *screen = "1024x768x24", const char *alsoNeeded = "xdotool")
    {
        if (!HaveXvfb(alsoNeeded)) return false;
        for (int n = first + getpid() % 50; n < first + 120; ++n) {
            if (QFile::exists(QString("/tmp/.X%1-lock").arg(n))) continue;
            server.start("Xvfb", {QString(":%1").arg(n), "-screen", "0", screen, "-nolisten", "tcp"});
            if (!server.waitForStarted()) return false;
            if (WaitFor([&] { return QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)); }, 5000)) {
                display = QString(":%1").arg(n);
                return true;
            }
            server.kill();
            server.waitForFinished();
        }
        return false;
    }
    ~XvfbServer()
    {
        if (server.state() == QProcess::NotRunning) return;
        server.terminate();
        if (!server.waitForFinished(5000)) server.kill();
        server.waitForFinished();
    }

    QString xdotool(const QStringList &args) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        p.setProcessEnvironment(env);
        p.start("xdotool", args);
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // The visible window named exactly `name`, once it shows; empty when it does not.
    QString window(const QString &name) const
    {
        QString found;
        WaitFor([&] {
            found = xdotool({"search", "--onlyvisible", "--name", "^" + name + "$"}).section('\n', 0, 0);
            return !found.isEmpty();
        });
        return found;
    }
    bool gone(const QString &name) const
    {
        return WaitFor([&] { return xdotool({"search", "--onlyvisible", "--name", "^" + name + "$"}).isEmpty(); });
    }
    void keys(const QString &window, const QStringList &keys) const
    {
        xdotool({"windowfocus", "--sync", window});
        for (const QString &k : keys) xdotool({"key", k});
    }

    QString display; // ":N" once started
    QProcess server;
};

} // namespace vetra::test
