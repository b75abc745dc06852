// The program: one address on the command line, taken whole.
#include <QApplication>
#include <QStringList>
#include <unistd.h>

#include "App.h"
#include "platform/qt/QtText.h"
#include "shell/frame/MainFrame.h"
#include "shell/dialogs/StandardButtonTexts.h"

namespace {

std::string CommandLineAddress(int argc, char **argv)
{
    QStringList parts;
    for (int i = 1; i < argc; ++i) parts << QString::fromLocal8Bit(argv[i]);
    return vetra::ToProgramText(parts.join(' '));
}

void PrepareEmbeddedBrowser()
{
    // The engine's sandbox cannot run as root; only then is it turned off.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace

int main(int argc, char **argv)
{
    PrepareEmbeddedBrowser();
    QApplication app(argc, argv);
    // The window class other programs find the main window by (X11 WM_CLASS).
    QApplication::setApplicationName("VetraC");
    QGuiApplication::setDesktopFileName("vetra");
    vetra::InstallChineseTexts();
    int rc = 0;
    {
        vetra::App vetraApp;
        if (!vetraApp.initInstance(CommandLineAddress(argc, argv))) return 0;
        rc = app.exec();
        vetraApp.exitInstance();
    }
    return rc;
}
