// What a start maps: the window with its bars and picture strips loads no image format plugin,
// neither libssh nor the crypto library comes in before the first SSH connection asks for it, and
// Qt Network, Qt WebSockets and the Kerberos library under them only with the first picture
// preview or WebSocket board.
#include <QFile>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/qt/QtNetLoader.h"
#include "platform/qt/QtNetwork.h"
#include "platform/qt/QtPictures.h"
#include "platform/qt/QtSshLoader.h"
#include "platform/qt/QuietIconStyle.h"
#include "shell/frame/MainFrame.h"
#include "support/TempDir.h"
#include "view/ImagePreview.h"

using namespace vetra;

namespace {

bool Mapped(const char *name)
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// A 2x1 24-bit BMP: one magenta (transparent) pixel, one blue.
void WriteBmp(const std::string &path)
{
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::string row = std::string("\xff\x00\xff", 3) + std::string("\xff\x00\x00", 3) + std::string(2, '\0');
    std::ofstream(path, std::ios::binary) << "BM" << u32(54 + 8) << u32(0) << u32(54) << u32(40) << u32(2) << u32(1)
                                          << u16(1) << u16(24) << u32(0) << u32(8) << u32(2835) << u32(2835) << u32(0)
                                          << u32(0) << row;
}

struct NoListener : SocketListener {
    void OnSocketConnected(int) override {}
    void OnSocketReadable() override {}
    void OnSocketClosed() override {}
};

TEST(StartLibraries, TheWindowLoadsNoImagePluginAndSshAndNetworkComeWithTheirFirstUse)
{
    InstallQuietIconStyle();
    TempDir dir;
    WriteBmp(dir.file("Icons.bmp"));
    const QPixmap strip = LoadPictureStrip(QString::fromStdString(dir.file("Icons.bmp")));
    ASSERT_EQ(strip.size(), QSize(2, 1));
    EXPECT_FALSE(strip.mask().isNull()) << "magenta is transparent";
    {
        AppConfig config;
        MainFrame frame(config, {});
        frame.show();
        QToolBar narrow; // a bar too narrow for its buttons shows the overflow arrow
        narrow.addAction("一");
        narrow.addAction("二");
        narrow.resize(8, 30);
        narrow.show();
        EXPECT_FALSE(narrow.style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).isNull());
        EXPECT_FALSE(narrow.style()->standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).isNull());
    }
    EXPECT_FALSE(Mapped("/imageformats/")) << "an image format plugin came in with the window";
    EXPECT_FALSE(Mapped("libssh")) << "libssh is mapped before any SSH connection";
    EXPECT_FALSE(Mapped("libcrypto")) << "the crypto library is mapped before any SSH connection";
    EXPECT_FALSE(Mapped("libQt6WebSockets")) << "Qt WebSockets is mapped before any WebSocket board";
    EXPECT_FALSE(Mapped("libQt6Network")) << "Qt Network is mapped at start";
    EXPECT_FALSE(Mapped("libgssapi_krb5")) << "Kerberos is mapped at start";
    EXPECT_FALSE(NetModuleLoaded());

    NoListener listener;
    EXPECT_NE(NewSshTransport(listener, nullptr), nullptr);
    EXPECT_TRUE(SshModuleLoaded());
    EXPECT_TRUE(Mapped("libssh"));

    // The first preview's fetch brings the network module (nothing listens there: it fails).
    {
        QWidget owner;
        ImagePreview preview(&owner);
        preview.delayMs = 0;
        preview.Hover("http://127.0.0.1:9/a.png", QPoint(10, 10));
        for (int i = 0; i < 200 && preview.state() == ImagePreview::State::Waiting; ++i) QTest::qWait(5);
        EXPECT_NE(preview.state(), ImagePreview::State::Waiting);
    }
    EXPECT_TRUE(NetModuleLoaded());
    EXPECT_TRUE(Mapped("libQt6WebSockets"));
    EXPECT_TRUE(Mapped("libQt6Network"));
    // A WebSocket board's transport comes from it.
    QtNetwork network;
    EXPECT_NE(network.NewTransport(int(TransportKind::WebSocket), listener), nullptr);

    // A strip that is not a BMP still reads, by the format its bytes show.
    QImage png(3, 1, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(QString::fromStdString(dir.file("Toolbar.bmp")), "PNG"));
    EXPECT_EQ(LoadPictureStrip(QString::fromStdString(dir.file("Toolbar.bmp"))).size(), QSize(3, 1));
}

} // namespace
