#include "options/OptionsSheet.h"
#include "platform/qt/UiLanguage.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "options/HyperLinkPage.h"
#include "options/OptionPages.h"
#include "options/SiteOptionsPage.h"

namespace vetra {
namespace {

// The model's texts, marked below Qt.
QString U(const char *utf8) { return UiText(utf8); }

void Run(const std::function<void()> &f)
{
    if (f) f();
}

} // namespace

OptionsSheet::OptionsSheet(const AppConfig &config, QWidget *parent) : SettingsSheet(tr("Vetra 所有选项设置"), parent)
{
    model_.attach(config);
    general_ = new GeneralPage(model_);
    site_ = new SiteOptionsPage(config.defaultSite);
    other_ = new OtherBbsPage(model_);
    links_ = new HyperLinkPage(config);
    web_ = new WebOptionsPage(model_);
    addPage(general_, general_, tr("常规"));
    addPage(site_, site_, tr("站点选项"));
    addPage(other_, other_, tr("其他BBS设置"));
    addPage(links_, links_, tr("超链接"));
    addPage(web_, web_, tr("Web 设置"));
    links_->sheetButtons = [this](bool on) { setSheetButtonsEnabled(on); };
}

OptionsSheet::~OptionsSheet() = default;

void OptionsSheet::storeInto(AppConfig &config) const
{
    model_.store(config);
    config.defaultSite = site_->settings();
    links_->model().store(config);
}

void RunFollowUps(const AppConfig &before, const AppConfig &config, const OptionsActions &a)
{
    for (FollowUp step : FollowUpsAfterOk(before, config)) {
        switch (step) {
        case FollowUp::RegisterCallUpKey:
            if (a.registerCallUpKey) a.registerCallUpKey(config.callUpKey, config.callUpModifiers);
            break;
        case FollowUp::RepaintTabStrip: Run(a.repaintTabStrip); break;
        case FollowUp::RecomputeFont: Run(a.recomputeFont); break;
        case FollowUp::AskForFixedFont:
            if (a.notice) a.notice(kFixedFontNotice);
            Run(a.chooseFixedFont);
            break;
        case FollowUp::RelabelTabs: Run(a.relabelTabs); break;
        case FollowUp::SwitchTabStyle: Run(a.switchTabStyle); break;
        case FollowUp::CutHistory: Run(a.cutHistory); break;
        case FollowUp::RebuildWebFavorites: Run(a.rebuildWebFavorites); break;
        case FollowUp::RepaintWindow: Run(a.repaintWindow); break;
        }
    }
}

bool RunOptionsSheet(AppConfig &config, const OptionsActions &actions, QWidget *parent)
{
    OptionsSheet sheet(config, parent);
    sheet.generalPage()->setCallUpKeyAvailable(actions.callUpKeyAvailable);
    if (sheet.exec() != QDialog::Accepted) return false;
    const AppConfig before = config;
    sheet.storeInto(config);
    OptionsActions a = actions;
    if (!a.notice) a.notice = [parent](const char *text) { QMessageBox::warning(parent, QCoreApplication::translate("OptionsSheet", "注意"), U(text)); };
    RunFollowUps(before, config, a);
    return true;
}

} // namespace vetra
