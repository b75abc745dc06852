#include "desktop/TrayIcon.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QSystemTrayIcon>
#include <QTimer>

#include "formats/AppConfig.h"

namespace vetra {

QString TrayTooltip(const QString &title)
{
    if (title.size() <= kTrayTooltipMax) return title;
    int cut = kTrayTooltipMax;
    if (title.at(cut - 1).isHighSurrogate()) --cut;
    return title.left(cut);
}

TrayIcon::TrayIcon(QMainWindow &frame, AppConfig &config, QObject *parent)
    : QObject(parent), frame_(frame), config_(config)
{
    frame.installEventFilter(this);
}

TrayIcon::~TrayIcon() { frame_.removeEventFilter(this); }

QSystemTrayIcon *TrayIcon::icon()
{
    if (icon_) return icon_;
    icon_ = new QSystemTrayIcon(this);
    icon_->setIcon(QApplication::windowIcon());
    icon_->setToolTip(TrayTooltip(frame_.windowTitle()));
    connect(&frame_, &QWidget::windowTitleChanged, icon_,
            [this](const QString &title) { icon_->setToolTip(TrayTooltip(title)); });
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        bool click = why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::Context ||
                     why == QSystemTrayIcon::DoubleClick;
        if (click && !config_.windowLocked) restoreMainWindow();
    });
    return icon_;
}

bool TrayIcon::inTray() const { return icon_ && icon_->isVisible(); }

void TrayIcon::hideToTray()
{
    if (!frame_.windowIcon().isNull()) icon()->setIcon(frame_.windowIcon());
    icon()->show();
    frame_.hide();
}

void TrayIcon::restoreMainWindow()
{
    // A locked window stays away until its password; the lock brings it back itself.
    if (config_.windowLocked) return;
    if (frame_.isHidden()) {
        if (icon_) icon_->hide();
        frame_.show();
    }
    if (frame_.isMinimized()) frame_.setWindowState(frame_.windowState() & ~Qt::WindowMinimized);
    frame_.raise();
    frame_.activateWindow();
}

bool TrayIcon::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &frame_ && event->type() == QEvent::WindowStateChange && frame_.isMinimized() &&
        config_.minimizeToTray && !config_.windowLocked && QSystemTrayIcon::isSystemTrayAvailable()) {
        // Hiding inside the state change confuses some window managers; do it right after.
        QTimer::singleShot(0, this, [this] {
            if (frame_.isMinimized() && !config_.windowLocked) hideToTray();
        });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vetra
