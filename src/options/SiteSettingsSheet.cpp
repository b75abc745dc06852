#include "options/SiteSettingsSheet.h"

#include "conn/TelnetConn.h"
#include "options/AutoReplyPage.h"
#include "options/SiteOptionsPage.h"

namespace vetra {

SiteSettingsSheet::SiteSettingsSheet(const QString &title, const SiteSettings &settings, const AutoReplyList &replies,
                                     std::string &password, PasswordAsker &asker, QWidget *parent)
    : SettingsSheet(title, parent), site_(new SiteOptionsPage(settings)), replies_(new AutoReplyPage(replies, password, asker))
{
    addPage(site_, site_, QString::fromUtf8("站点选项"));
    addPage(replies_, replies_, QString::fromUtf8("BBS自动回讯"));
    replies_->sheetButtons = [this](bool on) { setSheetButtonsEnabled(on); };
}

const SiteSettings &SiteSettingsSheet::settings() const { return site_->settings(); }

const AutoReplyList &SiteSettingsSheet::replies() const { return replies_->replies(); }

bool EditSiteSettings(QWidget *parent, const QString &title, SiteSettings &settings, AutoReplyList &replies,
                      std::string &password, PasswordAsker &asker)
{
    SiteSettingsSheet sheet(title, settings, replies, password, asker, parent);
    if (sheet.exec() != QDialog::Accepted) return false;
    settings = sheet.settings();
    replies = sheet.replies();
    return true;
}

bool EditConnectionSettings(QWidget *parent, TelnetConn &conn, std::string &password, PasswordAsker &asker)
{
    SiteSettings settings = conn.settings;
    AutoReplyList replies = conn.autoReplies;
    if (!EditSiteSettings(parent, QString::fromUtf8("修改当前连线的设置数值"), settings, replies, password, asker)) return false;
    conn.ChangeSettings(settings, replies);
    return true;
}

} // namespace vetra
