#include "platform/qt/QtPictures.h"

#include <QBitmap>
#include <QFile>
#include <QImage>

#include "core/DataFile.h"

namespace vetra {

QPixmap LoadPictureStrip(const QString &path)
{
    std::string bytes; // through the data files' reader: a FIFO there must not block the start
    if (!ReadWholeFile(QFile::encodeName(path).toStdString(), kPictureLimit, bytes)) return {};
    const QImage image = QImage::fromData(reinterpret_cast<const uchar *>(bytes.data()), int(bytes.size()));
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
