// The picture behind the text (dialog 145, command 32812), smooth drawing (32844) and the paint
// entry that chooses between the window and an off-screen image.
#include <QGuiApplication>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "formats/AppConfig.h"
#include "core/UiText.h"
#include "view/BackgroundDialog.h"
#include "view/BackgroundPicture.h"
#include "view/BbsView.h"
#include "view/Painter.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UiLanguage.h"

namespace vetra {
namespace {

constexpr int kCaptureDelayMs = 500; // the minimised window is gone from the screen by then
constexpr int kUnmapDelayMs = 200;   // what was behind a hidden window is drawn again by then

PictureRequest RequestFor(const AppConfig &config, const QWidget &view, int clientWidth,
                          const std::function<QImage()> &capture)
{
    PictureRequest r;
    r.mode = config.backgroundMode;
    r.brightness = config.backgroundBrightness;
    r.path = FromProgramText(config.backgroundPicture);
    const QScreen *screen = view.screen() ? view.screen() : QGuiApplication::primaryScreen();
    r.screenSize = screen ? screen->size() : QSize(1024, 768);
    r.clientSize = QSize(clientWidth, view.height());
    r.captureScreen = capture;
    return r;
}

} // namespace

QImage CaptureWholeScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || QGuiApplication::platformName() != "xcb") return {};
    return screen->grabWindow(0).toImage();
}

QPoint BbsView::pictureOrigin() const
{
    if (config_.backgroundMode != kBackgroundDesktop) return {};
    const QScreen *s = screen();
    return mapToGlobal(QPoint(0, 0)) - (s ? s->geometry().topLeft() : QPoint());
}

void BbsView::PrepareBackground()
{
    const PictureRequest request = RequestFor(config_, *this, clientWidth(), captureScreen ? captureScreen : CaptureWholeScreen);
    const PictureResult result = LoadPictureSource(request, pictureSource_);
    auto error = [this](const char *title, const char *text) {
        if (showError) showError(UiText(title), UiText(text));
        else QMessageBox::critical(window(), UiText(title), UiText(text));
    };
    if (result == PictureResult::LoadFailed) {
        error(VETRA_TR_NOOP("vetra", "错误"), VETRA_TR_NOOP("vetra", "加载图档失败"));
        config_.backgroundMode = kBackgroundNone;
        config_.backgroundPicture.clear();
    } else if (result == PictureResult::NoCapture) {
        error(VETRA_TR_NOOP("vetra", "错误"), VETRA_TR_NOOP("vetra", "无法抓取桌面画面，改为不使用背景图"));
        config_.backgroundMode = kBackgroundNone;
    }
    picture_ = ComposePicture(pictureSource_, request);
    update();
}

void BbsView::ComposeBackground()
{
    if (pictureSource_.isNull() || !FollowsClientSize(config_.backgroundMode)) return;
    picture_ = ComposePicture(pictureSource_, RequestFor(config_, *this, clientWidth(), {}));
}

void BbsView::CaptureDesktopAndRestore(QWidget *frame)
{
    PrepareBackground();
    frame->showNormal();
    frame->raise();
    frame->activateWindow();
}

void BbsView::BackgroundCommand()
{
    BackgroundDialog dialog(config_, this);
    const bool ok = runBackgroundDialog ? runBackgroundDialog(dialog) : dialog.exec() == QDialog::Accepted;
    if (!ok || !dialog.model().accept(config_)) return;
    if (config_.backgroundMode == kBackgroundDesktop) {
        // The desktop is captured without this program's window in front of it.
        QWidget *frame = window();
        frame->showMinimized();
        QTimer::singleShot(kCaptureDelayMs, this, [this, frame] {
            const QWindow *shown = frame->windowHandle();
            if (!shown || !shown->isExposed()) {
                CaptureDesktopAndRestore(frame);
                return;
            }
            // No window manager took the window off the screen (a bare X server): hide it instead.
            frame->hide();
            QTimer::singleShot(kUnmapDelayMs, this, [this, frame] { CaptureDesktopAndRestore(frame); });
        });
        return;
    }
    PrepareBackground(); // mode 0 lets go of the picture
}

void BbsView::ToggleSmoothDrawing()
{
    if (config_.smoothDrawing) {
        config_.smoothDrawing = false;
    } else {
        const char *question = VETRA_TR_NOOP("vetra", "启用平滑绘图模式可以使BBS画面输出更平顺，完全避免任何闪烁，\n\n"
                               "但是会耗用比较多的内存和系统资源，除非吹毛求疵，建议不必使用！");
        const bool ok = askSmoothDrawing ? askSmoothDrawing()
                                         : QMessageBox::warning(window(), tr("说明"), UiText(question),
                                                                QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
        if (ok) config_.smoothDrawing = true;
    }
    update();
}

void BbsView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!config_.smoothDrawing) {
        PaintInto(painter, event->region());
        return;
    }
    // Smooth drawing: the whole client into an image of its size, then the asked-for part.
    QImage image(size(), QImage::Format_RGB32);
    {
        QPainter off(&image);
        PaintInto(off, event->region());
    }
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), image);
}

} // namespace vetra
