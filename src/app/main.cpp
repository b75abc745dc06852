// The program: one address on the command line, taken whole.
#include <QApplication>
#include <QStringList>

#include <cstdio>

#include "App.h"
#include "CommandLine.h"
#include "platform/qt/QtSshLoader.h"
#include "platform/qt/QtText.h"
#include "shell/frame/MainFrame.h"

namespace {

std::string CommandLineAddress(int argc, char **argv)
{
    QStringList parts;
    for (int i = 1; i < argc; ++i) parts << QString::fromLocal8Bit(argv[i]);
    return vetra::ToProgramText(parts.join(' '));
}

// The web engine, loaded with the first web tab (which also turns its sandbox off when running as
// root), shares the application's GL contexts and must be told so before the application object
// exists. It is asked for even in a start without GL: the engine reads the shared context as it
// starts and ends the program without one (there is then only a warning that none can be made).
void PrepareEmbeddedBrowser() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

// The terminal paints with the raster engine and needs no OpenGL, but the X11 platform's GL
// integration alone loads the system's GL driver at start (Mesa with LLVM: over half of an idle
// program's memory). Without it, web tabs composite with Qt Quick's software renderer. A choice
// in the environment is kept.
bool LeaveOpenGlUnloaded()
{
    if (qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) return false;
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Before the window system: these work without a display and never reach a running Vetra.
    const vetra::CommandLineRequest request = vetra::ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (request.kind) {
    case vetra::CommandLineRequest::Help: std::fputs(vetra::ProgramUsage().c_str(), stdout); return 0;
    case vetra::CommandLineRequest::Version: std::fputs(vetra::ProgramVersion().c_str(), stdout); return 0;
    case vetra::CommandLineRequest::UnknownOption:
        std::fputs(vetra::UnknownOptionLine(request.option).c_str(), stderr);
        return 2;
    case vetra::CommandLineRequest::Open: break;
    }
    const bool withoutOpenGl = LeaveOpenGlUnloaded();
    PrepareEmbeddedBrowser();
    QApplication app(argc, argv);
    // Read once as the platform started; programs started from here get the desktop's own GL.
    if (withoutOpenGl) qunsetenv("QT_XCB_GL_INTEGRATION");
    // The window class other programs find the main window by (X11 WM_CLASS).
    QApplication::setApplicationName("VetraC");
    QGuiApplication::setDesktopFileName("vetra");
    int rc = 0;
    {
        vetra::App vetraApp;
        if (!vetraApp.initInstance(CommandLineAddress(argc, argv))) return 0;
        rc = app.exec();
        vetraApp.exitInstance();
    }
    return vetra::EndAfterSshWorkers(rc);
}
