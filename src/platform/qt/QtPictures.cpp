#include "platform/qt/QtPictures.h"

#include <QBitmap>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include "core/DataFile.h"

namespace vetra {

QPixmap LoadPictureStrip(const QString &path)
{
    std::string bytes; // through the data files' reader: a FIFO there must not block the start
    if (!ReadWholeFile(QFile::encodeName(path).toStdString(), kPictureLimit, bytes)) return {};
    QImage image;
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        // Qt's own BMP reader, asked by name: guessing the format would load every image
        // format plugin (and the libraries under them) into a start that shows only BMPs.
        QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "bmp");
        reader.setAutoDetectImageFormat(false);
        image = reader.read();
    } else {
        image = QImage::fromData(reinterpret_cast<const uchar *>(bytes.data()), int(bytes.size()));
    }
    if (image.isNull()) return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(pixmap.createMaskFromColor(QColor(255, 0, 255), Qt::MaskInColor));
    return pixmap;
}

QPixmap StripImage(const QPixmap &strip, int count, int index)
{
    if (strip.isNull() || count <= 0 || index < 0 || index >= count) return {};
    int width = strip.width() / count;
    return strip.copy(index * width, 0, width, strip.height());
}

} // namespace vetra
