#include "view/BackgroundPicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "core/DataFile.h"

namespace vetra {

void ApplyBrightness(QImage &image, int brightness)
{
    brightness = std::clamp(brightness, 0, 10);
    if (brightness == 10 || image.isNull()) return;
    // RGB32 keeps its fourth byte at 0xFF; only the colour bytes carry the picture.
    for (int y = 0; y < image.height(); ++y) {
        auto *px = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = px[x];
            px[x] = qRgb(qRed(c) * brightness / 10, qGreen(c) * brightness / 10, qBlue(c) * brightness / 10);
        }
    }
}

namespace {

QImage Tiled(const QImage &tile, QSize size)
{
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    for (int x = 0; x < size.width(); x += tile.width())
        for (int y = 0; y < size.height(); y += tile.height()) p.drawImage(x, y, tile);
    return out;
}

QImage Centred(const QImage &picture, QSize size)
{
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    // A picture larger than the client gets negative offsets: its middle shows.
    p.drawImage((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2, picture);
    return out;
}

} // namespace

bool DecodePicture(const std::string &bytes, QImage &out)
{
    out = QImage();
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kPictureAllocationMb);
    const QSize size = reader.size(); // from the header, before anything is decoded
    if (size.isValid() && (size.width() > kPictureSideMax || size.height() > kPictureSideMax)) return false;
    QImage image;
    if (!reader.read(&image) || image.width() > kPictureSideMax || image.height() > kPictureSideMax) return false;
    out = image.copy(); // nothing may point into `bytes` once they go
    return !out.isNull();
}

PictureResult LoadPictureSource(const PictureRequest &request, QImage &source)
{
    source = QImage();
    QImage image;
    switch (request.mode) {
    case kBackgroundDesktop:
        if (request.captureScreen) image = request.captureScreen();
        if (image.isNull()) return PictureResult::NoCapture;
        break;
    case kBackgroundTiled:
    case kBackgroundCentred:
    case kBackgroundStretched:
    {
        std::string bytes;
        if (request.path.isEmpty() ||
            ReadDataFile(QFile::encodeName(request.path).toStdString(), kPictureFileLimit, bytes) != FileRead::Ok ||
            !DecodePicture(bytes, image))
            return PictureResult::LoadFailed;
        break;
    }
    default: return PictureResult::None;
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return PictureResult::LoadFailed;
    ApplyBrightness(image, request.brightness);
    source = image;
    return PictureResult::Ready;
}

QImage ComposePicture(const QImage &source, const PictureRequest &request)
{
    if (source.isNull()) return {};
    const QSize client = request.clientSize.expandedTo(QSize(1, 1));
    switch (request.mode) {
    case kBackgroundTiled: return Tiled(source, request.screenSize.expandedTo(QSize(1, 1)));
    case kBackgroundCentred: return Centred(source, client);
    case kBackgroundStretched: return source.scaled(client, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    default: return source;
    }
}

PictureResult PreparePicture(const PictureRequest &request, QImage &picture)
{
    QImage source;
    const PictureResult result = LoadPictureSource(request, source);
    picture = ComposePicture(source, request);
    return result;
}

} // namespace vetra
