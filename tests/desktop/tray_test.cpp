// The tray's tooltip and bringing the window back, on a real window.
#include <QMainWindow>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

#include "formats/AppConfig.h"
#include "desktop/TrayIcon.h"

using namespace vetra;

TEST(TrayIcon, TooltipIsTheTitleCutTo127Characters)
{
    struct Case {
        QString title;
        int length;
    };
    const QString han = QString::fromUtf8("水");
    const QString wide = QString::fromUcs4(U"\U00020000"); // two UTF-16 units
    const Case cases[] = {
        {"", 0},
        {QString(127, 'a'), 127},
        {QString(200, 'a'), 127},
        {QString(130, han.at(0)), 127},
        {QString(126, 'a') + wide, 126}, // the pair would be split: left out whole
    };
    for (const Case &c : cases) {
        QString tip = TrayTooltip(c.title);
        EXPECT_EQ(tip.size(), c.length) << c.title.size();
        EXPECT_TRUE(c.title.startsWith(tip));
    }

    QMainWindow frame;
    AppConfig config;
    TrayIcon tray(frame, config);
    frame.setWindowTitle("first");
    ASSERT_EQ(tray.icon()->toolTip(), "first") << "made with the title of the moment";
    frame.setWindowTitle(QString(150, 'x'));
    EXPECT_EQ(tray.icon()->toolTip(), QString(127, 'x')) << "follows the title";
}

TEST(TrayIcon, RestoreBringsTheWindowBackUnlessLocked)
{
    QMainWindow frame;
    AppConfig config;
    TrayIcon tray(frame, config);
    frame.show();
    tray.hideToTray();
    EXPECT_TRUE(frame.isHidden());

    config.windowLocked = true;
    tray.restoreMainWindow();
    EXPECT_TRUE(frame.isHidden()) << "a locked window stays away";

    config.windowLocked = false;
    tray.restoreMainWindow();
    EXPECT_FALSE(frame.isHidden());
    EXPECT_FALSE(tray.inTray());

    frame.showMinimized();
    tray.restoreMainWindow();
    EXPECT_FALSE(frame.isMinimized());
}
