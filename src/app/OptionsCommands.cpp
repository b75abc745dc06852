#include "OptionsCommands.h"

#include "conn/TelnetConn.h"
#include "desktop/CallUpHotKey.h"
#include "options/OptionsSheet.h"
#include "options/SiteSettingsSheet.h"
#include "platform/CommandIds.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/TabBar.h"
#include "shell/history/History.h"
#include "view/BbsView.h"

namespace vetra {

void AddOptionsCommands(MainFrame &frame, BbsView &view, History &history, CallUpHotKey &hotKey, AppConfig &config,
                        PasswordAsker &asker, std::function<void()> rebuildWebFavorites,
                        std::function<void()> saveSettings)
{
    Commands &c = frame.commands();
    c.addHandler(kCmdOptions, [&frame, &view, &history, &hotKey, &config, rebuildWebFavorites, saveSettings] {
        OptionsActions a;
        a.registerCallUpKey = [&hotKey](uint16_t key, uint16_t modifiers) {
            hotKey.release();
            hotKey.registerKey(key, modifiers);
        };
        a.callUpKeyAvailable = CallUpHotKey::Available();
        a.repaintTabStrip = [&frame] { frame.applyTabStyle(); };
        a.recomputeFont = [&view] { view.LayoutMetrics(); };
        a.chooseFixedFont = [&frame] { frame.commands().dispatch(kCmdFont); };
        a.relabelTabs = [&frame] { frame.relabelTabs(); };
        a.switchTabStyle = [&frame] { frame.applyTabStyle(); };
        a.cutHistory = [&history] { history.cutToLimit(); };
        // The BBS favorites menu is left alone: a change of wrapping reaches it at its next rebuild.
        a.rebuildWebFavorites = rebuildWebFavorites;
        a.repaintWindow = [&frame, &view] {
            frame.update();
            view.RepaintAll();
        };
        if (RunOptionsSheet(config, a, &frame) && saveSettings) saveSettings();
    });
    c.addHandler(kCmdConnectionOptions, [&frame, &view, &config, &asker] {
        auto *conn = dynamic_cast<TelnetConn *>(frame.tabs().current);
        if (!conn || conn->state == kStateLocal) return;
        if (EditConnectionSettings(&frame, *conn, config.appPassword, asker)) {
            view.LayoutMetrics();
            view.RepaintAll();
        }
    });
}

} // namespace vetra
