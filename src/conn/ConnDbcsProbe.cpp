// Learning how a board steps its cursor over double-byte characters from its echo of one key.
#include "board/BoardScreen.h"
#include "board/ScreenRows.h"
#include "conn/ConnContext.h"
#include "conn/TelnetConn.h"
#include "formats/SiteFile.h"

namespace vetra {

bool TelnetConn::OnEditorScreen() const
{
    return board::RecognizeBoardScreen(board::DecodeScreenRows(screen, screenForm())).kind == board::ScreenKind::Editor;
}

int32_t TelnetConn::dbcsStepHere() const
{
    return OnEditorScreen() ? settings.extras.dbcsStepEditor : settings.extras.dbcsStep;
}

int TelnetConn::StartDbcsProbe(std::string_view key, int direction)
{
    if (dbcsProbe_.pending) FinishDbcsProbe();
    SendRaw(key);
    dbcsProbe_.pending = true;
    dbcsProbe_.number += 1;
    dbcsProbe_.fromX = screen.cursorX;
    dbcsProbe_.fromY = screen.cursorY;
    dbcsProbe_.direction = direction < 0 ? -1 : 1;
    dbcsProbe_.editor = OnEditorScreen();
    dbcsProbe_.key = std::string(key);
    return dbcsProbe_.number;
}

void TelnetConn::DbcsProbeTimedOut(int probe)
{
    if (dbcsProbe_.pending && dbcsProbe_.number == probe) FinishDbcsProbe();
}

void TelnetConn::FinishDbcsProbe()
{
    dbcsProbe_.pending = false; // first: the send below passes through WriteToHost
    SendRaw(dbcsProbe_.key);
}

void TelnetConn::CheckDbcsProbe()
{
    if (!dbcsProbe_.pending || screen.cursorY != dbcsProbe_.fromY) return;
    // Anything but one or two columns the key's way is not its echo (yet): wait on.
    const int moved = (screen.cursorX - dbcsProbe_.fromX) * dbcsProbe_.direction;
    if (moved == 2) {
        dbcsProbe_.pending = false;
        LearnDbcsStep(SiteExtras::kDbcsStepByCharacter, dbcsProbe_.editor);
    } else if (moved == 1) {
        FinishDbcsProbe();
        LearnDbcsStep(SiteExtras::kDbcsStepByByte, dbcsProbe_.editor);
    }
}

void TelnetConn::LearnDbcsStep(int32_t step, bool editor)
{
    int32_t SiteExtras::*field = editor ? &SiteExtras::dbcsStepEditor : &SiteExtras::dbcsStep;
    // Every open tab of the site knows it at once; the site's file keeps it, nothing else of the
    // run's settings with it.
    for (TelnetConn *conn : Connections())
        if (conn == this || (!settingsPath.empty() && conn->settingsPath == settingsPath)) conn->settings.extras.*field = step;
    settings.extras.*field = step;
    if (settingsPath.empty()) return;
    SiteSettings stored;
    AutoReplyList replies;
    if (!LoadSettings(stored, replies)) return;
    stored.extras.*field = step;
    const AppConfig &config = context_->config;
    (void)saveSiteSettings(settingsPath, stored, replies, config.defaultSite, config.appPassword);
}

} // namespace vetra
