#include "shell/frame/Pictures.h"

#include <QBitmap>
#include <QImage>

namespace vetra {

QPixmap LoadPictureStrip(const QString &path)
{
    QImage image(path);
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
