#pragma once
// Minimise to the notification area: when the window is minimised, `minimizeToTray` is on and the
// window is not locked, it hides and the program icon shows there, its tooltip the window's title.
// A left or right click on the icon brings the window back; nothing happens while locked.
#include <QObject>
#include <QString>

class QMainWindow;
class QSystemTrayIcon;

namespace vetra {

struct AppConfig;

inline constexpr int kTrayTooltipMax = 127; // characters of the title shown

// The title cut to what the tooltip holds; a surrogate pair is never split.
QString TrayTooltip(const QString &title);

class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(QMainWindow &frame, AppConfig &config, QObject *parent = nullptr);
    ~TrayIcon() override;

    // Shows the icon and hides the window.
    void hideToTray();
    // Back from the tray or from minimised, to the top and the foreground; for the icon, the
    // call-up hot key and a second start. Does nothing while the window is locked.
    void restoreMainWindow();
    bool inTray() const;
    // Made on first use (going to the tray): its platform side asks the session bus for a tray.
    QSystemTrayIcon *icon();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMainWindow &frame_;
    AppConfig &config_;
    QSystemTrayIcon *icon_ = nullptr;
};

} // namespace vetra
