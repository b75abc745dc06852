#pragma once
// The options sheet "Vetra 所有选项设置" (command 32785): "常规", "站点选项" (the default site
// record), "其他BBS设置", "超链接" and "Web 设置". OK stores every page into AppConfig and then
// runs the follow-ups through OptionsActions; Cancel changes nothing.
#include <functional>
#include <memory>

#include "formats/AppConfig.h"
#include "options/OptionPagesModel.h"
#include "options/SettingsSheet.h"

namespace vetra {

class GeneralPage;
class HyperLinkPage;
class OtherBbsPage;
class SiteOptionsPage;
class WebOptionsPage;

// What the rest of the program redoes after OK. Every member may be left unset.
struct OptionsActions {
    std::function<void(uint16_t key, uint16_t modifiers)> registerCallUpKey; // release, then register
    std::function<void()> repaintTabStrip;
    std::function<void()> recomputeFont;   // the font follows the view's current size
    std::function<void()> chooseFixedFont; // the font dialog (command 32782)
    std::function<void()> relabelTabs;     // from the first tab
    std::function<void()> switchTabStyle;  // buttons or tabs as buttonTabs says
    std::function<void()> cutHistory;      // history and drop-down down to historyLimit
    std::function<void()> rebuildWebFavorites;
    std::function<void()> repaintWindow;
    // False where the desktop gives no system-wide keys (Wayland): the general page says so by
    // the call-up key field instead of letting the key fail without a word.
    bool callUpKeyAvailable = true;
    // The "注意" box before the font dialog; tests answer for the user.
    std::function<void(const char *utf8)> notice;
};

class OptionsSheet : public SettingsSheet {
    Q_OBJECT
public:
    explicit OptionsSheet(const AppConfig &config, QWidget *parent = nullptr);
    ~OptionsSheet() override;

    // After OK: every page's fields into `config` (nothing else of it changes).
    void storeInto(AppConfig &config) const;

    GeneralPage *generalPage() const { return general_; }
    SiteOptionsPage *sitePage() const { return site_; }
    OtherBbsPage *otherPage() const { return other_; }
    HyperLinkPage *linkPage() const { return links_; }
    WebOptionsPage *webPage() const { return web_; }

private:
    OptionPagesModel model_;
    GeneralPage *general_;
    SiteOptionsPage *site_;
    OtherBbsPage *other_;
    HyperLinkPage *links_;
    WebOptionsPage *web_;
};

// Runs the follow-ups between `before` and the stored `config`, in their order.
void RunFollowUps(const AppConfig &before, const AppConfig &config, const OptionsActions &actions);

// Command 32785: the sheet over `config`, modal; true when OK stored it and the follow-ups ran.
bool RunOptionsSheet(AppConfig &config, const OptionsActions &actions, QWidget *parent);

} // namespace vetra
