#include "platform/qt/QuietIconStyle.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>

namespace vetra {

namespace {

// Qt's own arrow pictures, each size the style offers; the format named so no plugin is asked.
QIcon ArrowIcon(const char *stem, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes) {
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                .arg(QLatin1String(stem)).arg(size),
                            "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

QuietIconStyle::QuietIconStyle(const QString &baseKey) : QProxyStyle(baseKey) {}

QIcon QuietIconStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    int which = -1;
    if (icon == SP_ToolBarHorizontalExtensionButton)
        which = (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection()) == Qt::RightToLeft ? 1 : 0;
    else if (icon == SP_ToolBarVerticalExtensionButton)
        which = 2;
    if (which < 0) return QProxyStyle::standardIcon(icon, option, widget);
    if (arrows_[which].isNull()) {
        static const char *const stems[] = {"toolbar-ext-h", "toolbar-ext-h-rtl", "toolbar-ext-v"};
        arrows_[which] = which == 2 ? ArrowIcon(stems[which], {5, 10, 20}) : ArrowIcon(stems[which], {8, 16, 32});
        // A Qt without these pictures: the base style's own, plugins and all.
        if (arrows_[which].isNull()) return QProxyStyle::standardIcon(icon, option, widget);
    }
    return arrows_[which];
}

void InstallQuietIconStyle()
{
    if (dynamic_cast<QuietIconStyle *>(QApplication::style())) return;
    QApplication::setStyle(new QuietIconStyle(QApplication::style()->name()));
}

} // namespace vetra
