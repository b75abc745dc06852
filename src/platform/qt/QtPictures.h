#pragma once
// The bar, tab and site-list pictures of the data folder: strips of equal images, magenta
// transparent, read through the data files' reader (a FIFO or folder there is a missing file).
#include <QPixmap>
#include <QString>

namespace vetra {

// The picture with its 0xFF00FF pixels made transparent; a null pixmap when the file is missing.
QPixmap LoadPictureStrip(const QString &path);
// Image `index` of a strip of `count` images side by side (null when out of range).
QPixmap StripImage(const QPixmap &strip, int count, int index);

} // namespace vetra
