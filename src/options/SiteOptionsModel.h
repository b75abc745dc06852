#pragma once
// The rules of the site options page (dialog 390, "站点选项"): the controls' values filled from a
// SiteSettings record and read back on OK with the page's clamps. The Qt page only binds widgets.
#include <string>
#include <vector>

#include "formats/SiteSettings.h"

namespace vetra {

class SiteOptionsModel {
public:
    // Choices of the editable lists and the conversion lists (program code page).
    static const std::vector<std::string> &escChoices();          // "^U", "^C^H^H", "^[^[", "^["
    static const std::vector<std::string> &terminalTypeChoices(); // "ANSI", "VT100", "VT220"
    static const std::vector<std::string> &conversionChoices();   // "不使用", "简体转繁体", "繁体转简体"
    // The site's code page, in SiteCodePage order: GB, Big5, UTF-8 shown as GB, as Big5.
    static const std::vector<std::string> &codePageChoices();
    // What a host's file sends do (SiteExtras::downloads): "询问", "总是接收", "拒绝" (GBK).
    static const std::vector<std::string> &downloadChoices();

    // Attach: every control from the record. `keyMaps` are the key map files to offer.
    void attach(const SiteSettings &record, std::vector<std::string> keyMaps = {});
    // OK: the record as the controls now say.
    SiteSettings readBack() const;

    // The code page list changed. Moving a GB site to a Big5 page drops the conversions that
    // were the old way of reading Big5 through GB ("繁体转简体" shown, "简体转繁体" typed): a
    // Big5 page shows its characters as they are. Other choices keep the conversions.
    void setCodePage(int index);

    // "删除" and "改名" of the key map buttons.
    bool keyMapDeleteRenameEnabled() const;
    const std::vector<std::string> &keyMaps() const { return keyMaps_; }

    // The controls. Number fields hold what is typed.
    bool idleEnabled = false;
    std::string idleSeconds;
    std::string idleString; // control-string form, kept as typed
    bool reconnectEnabled = false;
    std::string reconnectWithin;
    std::string reconnectDelay;
    bool reconnectAlways = false;  // "断线后自动重连"
    std::string reconnectRetries;  // how many attempts in a row, 0-999
    bool pasteWrap = false;
    std::string pasteWrapColumns;
    std::string escReplacement; // control-string form of the bytes
    std::string scrollbackLines;
    bool showScrollBar = false;
    std::string columns;
    std::string rows;
    std::string terminalType;
    std::string keyMapName;
    bool autoWrap = false;
    bool localEcho = false;
    int displayConversion = 0; // index into conversionChoices()
    int inputConversion = 0;
    int codePage = 0; // index into codePageChoices()
    bool dbcsMouse = false;
    bool dbcsArrows = false;
    bool dbcsBackspace = false;
    bool dbcsDelete = false;
    // How the board was found to step over double-byte characters in its article editor and
    // elsewhere (SiteExtras::dbcsStepEditor, dbcsStep; any unknown value as "not known");
    // resetDbcsStep makes the next cursor keys ask again.
    int32_t dbcsStep = SiteExtras::kDbcsStepUnknown;
    int32_t dbcsStepEditor = SiteExtras::kDbcsStepUnknown;
    void resetDbcsStep() { dbcsStep = dbcsStepEditor = SiteExtras::kDbcsStepUnknown; }
    bool dbcsStepKnown() const { return dbcsStep != SiteExtras::kDbcsStepUnknown || dbcsStepEditor != SiteExtras::kDbcsStepUnknown; }
    // What the page says about one of them (a text marked for translation).
    static const char *dbcsStepText(int32_t step);
    std::string loginScript;  // UTF-8 path; empty for none
    std::string scriptOutput; // UTF-8 folder; empty for the default one
    std::string downloadFolder; // UTF-8 folder; empty for ~/Downloads
    int downloads = 0;          // index into downloadChoices()

private:
    SiteSettings record_;
    std::vector<std::string> keyMaps_;
};

// A typed number as a dialog reads it: optional spaces and sign, then digits; anything else
// gives 0. Saturates at the int32 range.
int32_t TypedNumber(const std::string &text);

} // namespace vetra
