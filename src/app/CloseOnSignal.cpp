#include "CloseOnSignal.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};
bool g_mainLoop = false; // the main event loop runs (start-up has returned)

void OnSignal(int)
{
    char c = 1;
    (void)!write(g_pipe[1], &c, 1); // the only thing safe to do in a handler
}

// Ends the innermost modal dialog or pop-up; false when none is up.
bool EndOneDialog()
{
    if (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
        return true;
    }
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) return false;
    if (auto *dialog = qobject_cast<QDialog *>(modal)) dialog->reject();
    else modal->close();
    return true;
}
} // namespace

void CloseOnTerminateSignals(QObject &owner, std::function<void()> requested, std::function<void()> terminate)
{
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, &owner);
    // The exit sequence must not run from inside a dialog's own loop: the code that opened the
    // dialog would go on over a closed frame, and the program would wait in the dialog for ever.
    auto *ender = new QTimer(&owner);
    ender->setInterval(20);
    QObject::connect(ender, &QTimer::timeout, &owner, [ender, terminate] {
        if (EndOneDialog()) return;
        // Still in start-up, or in a dialog's loop that is unwinding: wait for the main loop.
        if (!g_mainLoop || QThread::currentThread()->loopLevel() > 1) return;
        ender->stop();
        terminate();
        QCoreApplication::quit();
    });
    QObject::connect(notifier, &QSocketNotifier::activated, &owner, [ender, requested] {
        char buffer[16];
        while (read(g_pipe[0], buffer, sizeof buffer) > 0) {
        }
        if (ender->isActive()) return;
        requested();
        EndOneDialog();
        ender->start();
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void ExitMayRunFromNextLoop(QObject &owner)
{
    QTimer::singleShot(0, &owner, [] { g_mainLoop = true; });
}
