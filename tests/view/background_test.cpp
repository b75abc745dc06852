// Background pictures: preparing them for each mode, the dialog's rules, and how cells over a
// picture come out in pixels (transparent, selected, coloured).
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QWindow>
#include <QLineEdit>
#include <QButtonGroup>
#include <gtest/gtest.h>
#include <QPushButton>
#include <fstream>
#include <sys/stat.h>

#include "TempDir.h"
#include "conn/TelnetConn.h"
#include "core/TermScreen.h"
#include "formats/AppConfig.h"
#include "platform/CommandIds.h"
#include "support/RecordingSurface.h"
#include "view/BackgroundDialog.h"
#include "view/BackgroundPicture.h"
#include "view/BbsView.h"
#include "view/Painter.h"
#include "view/QPainterSurface.h"
#include "view/TermFont.h"

namespace vetra {
namespace {

// A picture whose every pixel tells where it is: red = x, green = y, blue fixed.
QImage Gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, 200));
    return image;
}

std::string SaveBitmap(const TempDir &dir, const QImage &image, const char *name = "pic.bmp")
{
    const std::string path = dir.file(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    return path;
}

TEST(BackgroundPicture, BrightnessScalesEveryColourByteOnce)
{
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 128, 7));
    image.setPixel(1, 0, qRgb(10, 19, 0));
    QImage full = image, half = image, black = image;
    ApplyBrightness(full, 10);
    EXPECT_EQ(full, image) << "10 leaves the picture as it is";
    ApplyBrightness(half, 4);
    EXPECT_EQ(half.pixel(0, 0), qRgb(102, 51, 2)) << "integer division";
    EXPECT_EQ(half.pixel(1, 0), qRgb(4, 7, 0));
    ApplyBrightness(black, 0);
    EXPECT_EQ(black.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(black.pixel(1, 0), qRgb(0, 0, 0));
}

TEST(BackgroundPicture, EachModeIsComposedAtItsSize)
{
    TempDir dir;
    PictureRequest r;
    r.brightness = 10;
    r.path = QString::fromStdString(SaveBitmap(dir, Gradient(100, 100)));
    r.screenSize = QSize(1024, 768);
    r.clientSize = QSize(300, 200);
    QImage picture;

    r.mode = kBackgroundTiled;
    ASSERT_EQ(PreparePicture(r, picture), PictureResult::Ready);
    EXPECT_EQ(picture.size(), QSize(1024, 768));
    // 11 x 8 tiles, the last column and row partly: the pixel at (1023, 767) is the tile's (23, 67).
    EXPECT_EQ(picture.pixel(1023, 767), qRgb(23, 67, 200));
    EXPECT_EQ(picture.pixel(250, 399), qRgb(50, 99, 200));

    r.mode = kBackgroundStretched;
    ASSERT_EQ(PreparePicture(r, picture), PictureResult::Ready);
    EXPECT_EQ(picture.size(), QSize(300, 200));

    r.mode = kBackgroundNone;
    EXPECT_EQ(PreparePicture(r, picture), PictureResult::None);
    EXPECT_TRUE(picture.isNull());
}

TEST(BackgroundPicture, CentredLargerThanTheClientShowsItsMiddle)
{
    TempDir dir;
    PictureRequest r;
    r.mode = kBackgroundCentred;
    r.brightness = 10;
    r.path = QString::fromStdString(SaveBitmap(dir, Gradient(200, 160)));
    r.clientSize = QSize(100, 60);
    QImage picture;
    ASSERT_EQ(PreparePicture(r, picture), PictureResult::Ready);
    ASSERT_EQ(picture.size(), QSize(100, 60));
    // Offsets (-50, -50): client (0, 0) shows picture (50, 50).
    EXPECT_EQ(picture.pixel(0, 0), qRgb(50, 50, 200));
    EXPECT_EQ(picture.pixel(99, 59), qRgb(149, 109, 200));
    // A smaller one sits on black.
    r.clientSize = QSize(400, 300);
    ASSERT_EQ(PreparePicture(r, picture), PictureResult::Ready);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(100, 70), qRgb(0, 0, 200));
}

TEST(BackgroundPicture, FailuresAreTold)
{
    PictureRequest r;
    r.mode = kBackgroundTiled;
    r.path = "/nonexistent/picture.bmp";
    QImage picture;
    EXPECT_EQ(PreparePicture(r, picture), PictureResult::LoadFailed);
    TempDir dir;
    std::ofstream(dir.file("bad.bmp")) << "BM not really";
    r.path = QString::fromStdString(dir.file("bad.bmp"));
    EXPECT_EQ(PreparePicture(r, picture), PictureResult::LoadFailed);
    r.mode = kBackgroundDesktop;
    r.captureScreen = [] { return QImage(); };
    EXPECT_EQ(PreparePicture(r, picture), PictureResult::NoCapture);
    EXPECT_TRUE(picture.isNull());
}

// The picture comes through the data-file reader with its limits: a FIFO once held the window
// until something wrote into it, and a header promising a huge picture is refused before any
// memory is taken for it.
TEST(BackgroundPicture, HostileFilesAreRefusedAtOnce)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo.bmp").c_str(), 0600), 0);
    {
        std::ofstream big(dir.file("big.bmp"), std::ios::binary);
        big << "BM";
        big.seekp(std::streamoff(kPictureFileLimit));
        big << 'x';
    }
    // a PNG whose header says 100000 x 100000 pixels, and nothing after it
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x02\0\0\0\x2f\x4a\x1e\x5b", 33);
    std::ofstream(dir.file("huge.png"), std::ios::binary) << png;
    const std::string fine = SaveBitmap(dir, Gradient(8, 4));
    const struct {
        std::string path;
        PictureResult result;
    } cases[] = {
        {dir.file("fifo.bmp"), PictureResult::LoadFailed},
        {dir.file("big.bmp"), PictureResult::LoadFailed},
        {dir.file("huge.png"), PictureResult::LoadFailed},
        {fine, PictureResult::Ready},
    };
    for (const auto &c : cases) {
        PictureRequest r;
        r.mode = kBackgroundTiled;
        r.screenSize = QSize(16, 8);
        r.path = QString::fromStdString(c.path);
        QImage picture;
        EXPECT_EQ(PreparePicture(r, picture), c.result) << c.path;
    }
    QImage decoded;
    EXPECT_FALSE(DecodePicture(png, decoded));
    EXPECT_TRUE(decoded.isNull());
}

// One row painted over a picture through the real surface.
struct OverPicture {
    QImage picture = Gradient(400, 100);
    QImage image;
    ViewGeometry g;
    OverPicture(const TermScreen &screen, const NormalSelection &sel)
    {
        FontRecord record;
        record.height = -16;
        GlyphCache glyphs;
        glyphs.SetFont(FontFromRecord(record));
        const CellSize cell = MeasureCell(glyphs.font());
        g = {cell.width, cell.height, 0, 0};
        image = QImage(screen.cols * cell.width, screen.rows * cell.height, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        QPainterSurface surface(painter, glyphs, cell.width, &picture);
        PaintSettings p;
        p.palette = &kDefaultPalette;
        p.picture = true;
        p.blinkOn = true;
        PaintView(surface, p, g, &screen, sel, image.width(), image.height(), 0, 0);
    }
    QPoint centreOf(int col) const { return {col * g.cellWidth + g.cellWidth / 2, g.cellHeight / 2}; }
};

TEST(BackgroundPainting, TransparentCellsShowThePictureSelectedOnesInverted)
{
    TermScreen screen;
    screen.InitBuffer(24, 40, 24);
    screen.viewTop = 0;
    TermLine &line = *screen.line(0);
    line.setCell(3, ' ', 0x17); // background 1: the palette's colour, not the picture
    NormalSelection sel = NormaliseSelection({5, 0}, {7, 0}, false);
    OverPicture painted(screen, sel);
    const QPoint plain = painted.centreOf(1), coloured = painted.centreOf(3), selected = painted.centreOf(6);
    EXPECT_EQ(painted.image.pixel(plain), painted.picture.pixel(plain)) << "background 0 lets the picture through";
    EXPECT_EQ(painted.image.pixel(coloured), qRgb(128, 0, 0));
    const QRgb under = painted.picture.pixel(selected);
    EXPECT_EQ(painted.image.pixel(selected), qRgb(255 - qRed(under), 255 - qGreen(under), 255 - qBlue(under)));
    // A selected cell with a coloured background is the inverted palette colour.
    line.setCell(6, ' ', 0x17);
    OverPicture again(screen, sel);
    EXPECT_EQ(again.image.pixel(selected), qRgb(127, 255, 255));
}

TEST(BackgroundPainting, WithNoConnectionThePictureFillsTheClientAndTheDesktopIsOffset)
{
    FontRecord record;
    record.height = -16;
    GlyphCache glyphs;
    glyphs.SetFont(FontFromRecord(record));
    const QImage picture = Gradient(300, 200);
    QImage image(100, 50, QImage::Format_RGB32);
    QPainter painter(&image);
    QPainterSurface surface(painter, glyphs, 8, &picture, QPoint(30, 20));
    PaintSettings p;
    p.palette = &kDefaultPalette;
    p.picture = true;
    PaintView(surface, p, {8, 16, 0, 0}, nullptr, {}, 100, 50);
    painter.end();
    EXPECT_EQ(image.pixel(0, 0), picture.pixel(30, 20)) << "the window's place on the screen";
    EXPECT_EQ(image.pixel(99, 49), picture.pixel(129, 69));
}

TEST(BackgroundDialogModel, OkNeedsAPathForPictureModes)
{
    AppConfig config;
    BackgroundDialogModel m(config);
    EXPECT_EQ(m.mode, 0);
    EXPECT_EQ(m.brightness, 4);
    m.mode = 3;
    EXPECT_EQ(m.refusal(), "请选择背景图!");
    EXPECT_FALSE(m.accept(config));
    EXPECT_EQ(config.backgroundMode, 0) << "a refused OK stores nothing";
    m.mode = 1;
    EXPECT_TRUE(m.accept(config)) << "the desktop needs no file";
    m.mode = 4;
    m.path = "/tmp/x.bmp";
    m.brightness = 10;
    EXPECT_TRUE(m.accept(config));
    EXPECT_EQ(config.backgroundMode, 4);
    EXPECT_EQ(config.backgroundBrightness, 10);
    EXPECT_EQ(config.backgroundPicture, "/tmp/x.bmp");
}

TEST(BackgroundDialog, ControlsStartFromTheSettingsAndOkStaysOpenWithoutAPath)
{
    AppConfig config;
    config.backgroundMode = 2;
    config.backgroundBrightness = 7;
    config.backgroundPicture = "/tmp/a.bmp";
    BackgroundDialog dialog(config);
    EXPECT_EQ(dialog.slider()->value(), 7);
    EXPECT_EQ(dialog.slider()->maximum(), 10);
    EXPECT_TRUE(dialog.findChild<QRadioButton *>("102")->isChecked());
    EXPECT_EQ(dialog.pathField()->text(), "/tmp/a.bmp");
    QString refused;
    dialog.showRefusal = [&](const QString &t) { refused = t; };
    dialog.pathField()->clear();
    dialog.show();
    dialog.accept();
    EXPECT_EQ(refused, QString::fromUtf8("请选择背景图!"));
    EXPECT_TRUE(dialog.isVisible());
    dialog.choosePicture = [] { return QString("/tmp/b.bmp"); };
    dialog.findChild<QPushButton *>("1080")->click();
    EXPECT_EQ(dialog.pathField()->text(), "/tmp/b.bmp");
    dialog.findChild<QRadioButton *>("104")->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.model().mode, 4);
}

class ViewBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config.fontFollowsWindow = false;
        config.termFont.height = -16;
        view = std::make_unique<BbsView>(config);
        view->showError = [this](const QString &title, const QString &text) { errors.push_back(title + "|" + text); };
        view->resize(640, 480);
        view->show();
    }
    AppConfig config;
    std::unique_ptr<BbsView> view;
    std::vector<QString> errors;
};

TEST_F(ViewBackgroundTest, ABitmapThatDoesNotLoadFallsBackToNoPicture)
{
    config.backgroundMode = 3;
    config.backgroundPicture = "/nonexistent/x.bmp";
    view->PrepareBackground();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], QString::fromUtf8("错误|加载图档失败"));
    EXPECT_EQ(config.backgroundMode, 0);
    EXPECT_TRUE(config.backgroundPicture.empty());
    EXPECT_TRUE(view->picture().isNull());
}

TEST_F(ViewBackgroundTest, CentredPictureFollowsTheClientSizeDesktopWithoutCaptureFallsBack)
{
    TempDir dir;
    config.backgroundMode = 3;
    config.backgroundBrightness = 10;
    config.backgroundPicture = SaveBitmap(dir, Gradient(50, 50));
    view->PrepareBackground();
    ASSERT_FALSE(view->picture().isNull());
    const QSize before = view->picture().size();
    view->resize(500, 300);
    EXPECT_NE(view->picture().size(), before);
    EXPECT_EQ(view->picture().height(), 300);

    view->captureScreen = [] { return QImage(); };
    config.backgroundMode = 1;
    view->PrepareBackground();
    EXPECT_EQ(config.backgroundMode, 0);
    EXPECT_EQ(errors.size(), 1u) << "the platform's lack of capture is told";
    EXPECT_TRUE(view->picture().isNull());
}

TEST_F(ViewBackgroundTest, TheDesktopIsCapturedWithoutTheWindowOnTheScreen)
{
    view->runBackgroundDialog = [](BackgroundDialog &dialog) {
        dialog.findChild<QRadioButton *>("101")->setChecked(true);
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    };
    int captures = 0;
    bool exposedAtCapture = true;
    view->captureScreen = [&] {
        ++captures;
        exposedAtCapture = view->windowHandle()->isExposed();
        QImage desk(1024, 768, QImage::Format_RGB32);
        desk.fill(qRgb(40, 90, 40));
        return desk;
    };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->handleCommand(kCmdBackground);
    EXPECT_EQ(captures, 0) << "not while the window is still in front of the desktop";
    ASSERT_TRUE(QTest::qWaitFor([&] { return captures > 0; }, 3000));
    EXPECT_FALSE(exposedAtCapture);
    EXPECT_EQ(config.backgroundMode, 1);
    EXPECT_FALSE(view->picture().isNull());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get())) << "the window comes back";
    EXPECT_TRUE(errors.empty());
}

TEST_F(ViewBackgroundTest, SmoothDrawingAsksBeforeSwitchingOnNotOff)
{
    int asked = 0;
    view->askSmoothDrawing = [&] {
        ++asked;
        return asked > 1;
    };
    view->handleCommand(kCmdSmoothDrawing);
    EXPECT_FALSE(config.smoothDrawing) << "Cancel";
    view->handleCommand(kCmdSmoothDrawing);
    EXPECT_TRUE(config.smoothDrawing);
    // Painting through the off-screen image gives the same picture as painting directly.
    TelnetConn conn;
    conn.state = kStateConnected;
    conn.InitScreen(false);
    conn.screen.line(conn.screen.viewTop)->setCell(0, 'X', 0x1F);
    view->SetConnection(&conn);
    const QImage smooth = view->grab().toImage();
    view->handleCommand(kCmdSmoothDrawing);
    EXPECT_EQ(asked, 2) << "switching off asks nothing";
    EXPECT_FALSE(config.smoothDrawing);
    EXPECT_EQ(view->grab().toImage(), smooth);
    view->SetConnection(nullptr);
}

} // namespace
} // namespace vetra
