// Background pictures are files the user names, and anything can lie there: the decoder runs
// with the limits of the background loader (sides, memory), and what it gives is dimmed and
// composed for each mode at small sizes, as the view would.
#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "view/BackgroundPicture.h"

extern "C" const char *__asan_default_options() { return "detect_leaks=0"; } // Qt's caches live to the end

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv); // the image plugins and QPainter want one
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QImage image;
    if (!vetra::DecodePicture(std::string(reinterpret_cast<const char *>(data), size), image)) return 0;
    if (image.isNull() || image.width() > vetra::kPictureSideMax || image.height() > vetra::kPictureSideMax) std::abort();
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.width() * qint64(image.height()) > 4096 * 4096) return 0; // composing giants costs, not finds
    vetra::ApplyBrightness(image, int(size % 11));
    vetra::PictureRequest r;
    r.screenSize = QSize(40, 30);
    r.clientSize = QSize(33, 17);
    for (int mode : {vetra::kBackgroundTiled, vetra::kBackgroundCentred, vetra::kBackgroundStretched}) {
        r.mode = mode;
        const QImage composed = vetra::ComposePicture(image, r);
        const QSize want = mode == vetra::kBackgroundTiled ? r.screenSize : r.clientSize;
        if (composed.size() != want) std::abort();
    }
    return 0;
}
