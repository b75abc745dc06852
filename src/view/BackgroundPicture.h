#pragma once
// The picture behind the text: the desktop behind the window, or a bitmap tiled, centred or
// stretched, dimmed once when it is prepared so that painting a cell is one rectangle copy.
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstddef>
#include <functional>
#include <string>

namespace vetra {

enum BackgroundMode : int {
    kBackgroundNone = 0,
    kBackgroundDesktop = 1, // a snapshot of the whole screen, seen through the window
    kBackgroundTiled = 2,
    kBackgroundCentred = 3,
    kBackgroundStretched = 4,
};

struct PictureRequest {
    int mode = kBackgroundNone;
    int brightness = 4; // 0-10: every colour byte times this / 10
    QString path;       // the bitmap of modes 2-4
    QSize screenSize;   // modes 1 and 2
    QSize clientSize;   // modes 3 and 4
    // Mode 1: the whole screen as it is now; a null image when the platform cannot capture it.
    std::function<QImage()> captureScreen;
};

enum class PictureResult { None, Ready, LoadFailed, NoCapture };

// Past these a file is not a background picture (a link to /dev/zero, a decompression bomb):
// the file is read through the data-file reader (never blocking on a FIFO) up to its limit, and
// the decoder refuses larger sides or more memory before it allocates.
inline constexpr std::size_t kPictureFileLimit = 64u << 20;
inline constexpr int kPictureSideMax = 16384;
inline constexpr int kPictureAllocationMb = 256;

// The picture in `bytes` (any format Qt reads), within the limits above; false when it is not one.
bool DecodePicture(const std::string &bytes, QImage &out);

// The picture's source: the bitmap loaded (or the screen captured), brightness applied.
PictureResult LoadPictureSource(const PictureRequest &request, QImage &source);
// The source composed for its mode at the sizes of the request: tiled over the screen, centred
// on black or stretched over the client; the screen capture as it is.
QImage ComposePicture(const QImage &source, const PictureRequest &request);
// PreparePicture: both steps; the image ready to be copied from (null in mode 0 and on failure).
PictureResult PreparePicture(const PictureRequest &request, QImage &picture);

// Every colour byte v becomes v * brightness / 10 (integer division); 10 keeps the picture.
void ApplyBrightness(QImage &image, int brightness);

// Which modes follow the client size (rebuilt on resize).
inline bool FollowsClientSize(int mode) { return mode == kBackgroundCentred || mode == kBackgroundStretched; }

} // namespace vetra
