#pragma once
// The rules of the options sheet's own pages ("常规", "其他BBS设置", "Web 设置"): which control
// edits which field of AppConfig, what OK stores, and what the sheet redoes after OK.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/AppConfig.h"

namespace vetra {

// One check box bound to a flag. Captions UTF-8, as the pages show them.
struct CheckOption {
    const char *caption;
    bool AppConfig::*field;
};

// "常规": the check boxes above the colour, those after it, and the full-screen bar group.
const std::vector<CheckOption> &GeneralChecks();
const std::vector<CheckOption> &GeneralTabChecks();
const std::vector<CheckOption> &FullScreenBarChecks();
// "其他BBS设置": the check boxes above the editor group, and those below the sound group.
const std::vector<CheckOption> &OtherBbsChecks();
const std::vector<CheckOption> &MessageChecks();
// "Web 设置", top to bottom; the last (sortWebFavorites) depends on shareIeFavorites.
const std::vector<CheckOption> &WebChecks();

// The key field records Shift 0x04, Ctrl 0x08, Alt 0x10; the call-up key stores 1 Alt, 2 Ctrl, 4 Shift.
uint16_t CallUpModifiersFromKeyFlags(uint8_t flags);
uint8_t KeyFlagsFromCallUpModifiers(uint16_t modifiers);

// "界面语言" on "常规": index = AppConfig::language. The languages are named in their own script,
// so a reader finds theirs whatever is shown; the first entry is translated (VETRA_TR_NOOP).
const std::vector<const char *> &LanguageChoices();

// The fields of the three pages, copied from AppConfig on opening and back on OK. Number fields
// hold what is typed.
class OptionPagesModel {
public:
    void attach(const AppConfig &config);
    void store(AppConfig &config) const;

    AppConfig values; // the check boxes, colour and sound choice edit this copy
    std::string historyLimit;
    uint16_t callUpKey = 0;
    uint8_t callUpFlags = 0; // as the key field records them
    std::string editorColumns;
    std::string editorRows;

    bool sortWebEnabled() const { return values.shareIeFavorites; }
};

// What the sheet does after OK, in this order, comparing with the values before it opened.
enum class FollowUp {
    RegisterCallUpKey,   // the key or its modifiers changed: release, register the new one
    RepaintTabStrip,     // for the label colour
    RecomputeFont,       // fontFollowsWindow turned on
    AskForFixedFont,     // turned off: the "注意" box, then the font dialog
    RelabelTabs,         // numberTabs changed
    SwitchTabStyle,      // buttonTabs changed
    CutHistory,          // to historyLimit
    RebuildWebFavorites, // sortWebFavorites, shareIeFavorites or wrapFavoritesMenu changed
    RepaintWindow,
};
std::vector<FollowUp> FollowUpsAfterOk(const AppConfig &before, const AppConfig &after);

// The "注意" box text when the font stops following the window (UTF-8).
extern const char *const kFixedFontNotice;

} // namespace vetra
