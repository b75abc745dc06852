#pragma once
// The application's style with the tool bars' overflow arrows read as the PNGs they are. The style
// itself guesses each file's format, which loads every image format plugin and a dozen libraries
// under them into a start that shows only BMP strips and these arrows.
#include <QIcon>
#include <QProxyStyle>

namespace vetra {

class QuietIconStyle : public QProxyStyle {
public:
    explicit QuietIconStyle(const QString &baseKey);
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override;

private:
    mutable QIcon arrows_[3]; // horizontal, horizontal right-to-left, vertical; made when first asked
};

// Wraps the style the application would use (a -style argument or QT_STYLE_OVERRIDE included).
void InstallQuietIconStyle();

} // namespace vetra
