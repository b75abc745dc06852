// The program: start-up in its fixed order, the main window, and the end.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <unistd.h>

#include "core/AppPaths.h"
#include "formats/ConfigFile.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"
#include "shell/Commands.h"
#include "shell/MainFrame.h"
#include "CloseOnSignal.h"
#include "conn/ConnAddress.h"
#include "conn/TelnetConn.h"
#include "shell/PlaceholderTabs.h"
#include "shell/ViewBridge.h"
#include "view/BbsView.h"

using namespace vetra;

namespace {

// Portable when the program's folder holds "Config"; otherwise the user's configuration folder.
AppPaths FindAppPaths()
{
    QString program = QCoreApplication::applicationDirPath() + "/";
    if (!QDir(program + "Config").exists()) {
        QString home = qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + "/.config");
        program = home + "/vetra/";
        QDir().mkpath(program + "Config");
    }
    return {program.toStdString(), (program + "Config/").toStdString()};
}

// The whole command line after the program name is one address.
std::string CommandLineAddress(int argc, char **argv)
{
    QStringList parts;
    for (int i = 1; i < argc; ++i) parts << QString::fromLocal8Bit(argv[i]);
    return Utf8ToProgramText(parts.join(' '));
}

void PrepareEmbeddedBrowser()
{
    // The engine's sandbox cannot run as root; only then is it turned off.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

FrameServices Services(AppConfig &config)
{
    FrameServices s;
    s.makeBbs = [](const BbsAddress &a) {
        OpenConnection(std::string(kTelnetPrefix) + a.host, a.host, a.port, {});
        return MadeTab{}; // the connection adds its own tab
    };
    s.makeWeb = MakePlaceholderWeb;
    std::string configPath = Paths().dataDir + "Config";
    s.saveConfig = [&config, configPath] { ConfigFile::save(config, configPath); };
    return s;
}

// The view's part of start-up; false when "UI" is missing and the rest is skipped.
bool FinishViewStartUp(MainFrame &frame, AppConfig &config, bool haveAddress)
{
    if (!frame.buildMainMenu()) {
        QMessageBox::critical(&frame, QString(), QString::fromUtf8("重要文件遗失，请重新安装!"));
        return false;
    }
    if (config.fullScreen) {
        config.fullScreen = false;
        frame.commands().dispatch(32784);
    }
    (void)haveAddress; // the home page list is opened when there is no address
    frame.switchToTab(0);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    PrepareEmbeddedBrowser();
    QApplication app(argc, argv);
    // The window class other programs find the main window by (X11 WM_CLASS).
    QApplication::setApplicationName("VetraC");
    QGuiApplication::setDesktopFileName("vetra");

    SetAppPaths(FindAppPaths());
    std::string address = CommandLineAddress(argc, argv);

    AppConfig &config = GlobalConfig(); // the one settings record every part reads
    ConfigFile::load(config, Paths().dataDir + "Config");
    InstallQtPlatform();

    MainFrame frame(config, Services(config));
    Platform &platform = CurrentPlatform();
    platform.tabs = &frame;
    platform.window = &frame;
    platform.history = &frame;

    auto *view = new BbsView(config); // the frame's work area owns it
    ViewBridge bridge(frame, *view);
    // The status bar's connected time, once a second (the view's own timer ticks the connections).
    QTimer status;
    QObject::connect(&status, &QTimer::timeout, &frame, [&frame] {
        if (FrameTab *tab = frame.currentTab(); tab && tab->tabState() == kStateConnected) frame.updateStatusText();
    });
    status.start(1000);

    CloseOnTerminateSignals(frame);
    FinishViewStartUp(frame, config, !address.empty());
    frame.applyPlacement();
    frame.repaint();
    if (!address.empty()) frame.openAddress(address);
    int rc = app.exec();
    platform = NullPlatform();
    return rc;
}
