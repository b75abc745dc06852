// vetra-cli replay --format png: the live screen painted offscreen with the view's own painter,
// into an image of exactly cols x cellWidth by rows x cellHeight pixels, no margins.
#include <cstdio>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include "cli/Replay.h"
#include "view/BbsView.h"
#include "view/TermFont.h"

namespace vetra::cli {
namespace {

// Fonts need a GUI application; the tool has none of its own and runs without a display.
void EnsureGuiApplication()
{
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tool's stderr carries only its own one-line errors: Qt's start-up notes are dropped.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(msg));
    });
    static int argc = 1;
    static char name[] = "vetra-cli";
    static char *argv[] = {name, nullptr};
    // Kept to the end of the process: destroying it at exit races Qt's own thread-local cleanup.
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    (void)app;
}

} // namespace

// The picture of a replayed screen; fontPixels is the character height.
std::string ScreenPng(const TelnetConn &conn, int fontPixels, bool cellPainter)
{
    EnsureGuiApplication();
    FontRecord record;
    record.height = -fontPixels;
    // The live screen, whatever the replay left the view's position at.
    TermScreen &screen = const_cast<TermScreen &>(conn.screen);
    const int savedTop = screen.viewTop;
    screen.viewTop = screen.screenTop;
    const QImage image = BbsView::RenderScreen(screen, FontFromRecord(record), cellPainter, {}, true,
                                               ScreenFormOf(conn.settings.extras.codePage));
    screen.viewTop = savedTop;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::string(bytes.constData(), size_t(bytes.size()));
}

namespace {

const ReplayFormat kPng("png", [](const ReplayContext &c, std::string &out, std::string &error) {
    out = ScreenPng(c.conn, c.options.fontSize, c.options.cellPainter);
    if (out.empty()) error = "cannot encode the picture";
    return !out.empty();
});

} // namespace
} // namespace vetra::cli
