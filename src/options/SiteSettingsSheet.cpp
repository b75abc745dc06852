#include "options/SiteSettingsSheet.h"

#include <QCoreApplication>
#include <algorithm>

#include "conn/TelnetConn.h"
#include "formats/SiteFile.h"
#include "options/AutoReplyPage.h"
#include "options/BoardOptionsPage.h"
#include "options/SiteOptionsPage.h"

namespace vetra {

SiteSettingsSheet::SiteSettingsSheet(const QString &title, const SiteSettings &settings, const AutoReplyList &replies,
                                     std::string &password, PasswordAsker &asker, QWidget *parent)
    : SettingsSheet(title, parent), site_(new SiteOptionsPage(settings)), board_(new BoardOptionsPage(settings.extras)),
      replies_(new AutoReplyPage(replies, password, asker))
{
    addPage(site_, site_, tr("站点选项"));
    addPage(board_, board_, tr("看板浏览"));
    addPage(replies_, replies_, tr("BBS自动回讯"));
    replies_->sheetButtons = [this](bool on) { setSheetButtonsEnabled(on); };
}

const SiteSettings &SiteSettingsSheet::settings() const
{
    merged_ = site_->settings();
    board_->layOver(merged_.extras);
    return merged_;
}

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

namespace {

bool SameReplies(const AutoReplyList &a, const AutoReplyList &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const AutoReply &x, const AutoReply &y) {
        return x.trigger == y.trigger && x.reply == y.reply && x.startAt == y.startAt && x.stopAfter == y.stopAfter;
    });
}

} // namespace

bool EditConnectionSettings(QWidget *parent, TelnetConn &conn, std::string &password, PasswordAsker &asker)
{
    SiteSettings settings = conn.settings;
    // The run's list wears down (counts used, answered entries dropped): the page shows the site's
    // stored list, so OK never writes the worn copy over it. Without a readable file the run's
    // list is all there is.
    AutoReplyList stored;
    SiteSettings fromFile;
    if (conn.settingsPath.empty() ||
        !loadSiteSettings(conn.settingsPath, conn.settings, fromFile, stored, {password, &asker}))
        stored = conn.autoReplies;
    AutoReplyList replies = stored;
    if (!EditSiteSettings(parent, QCoreApplication::translate("SiteSettingsSheet", "修改当前连线的设置数值"), settings, replies, password, asker)) return false;
    const AutoReplyList running = conn.autoReplies;
    conn.ChangeSettings(settings, replies);
    // Replies left as they were keep this run's counts: an answered login is not answered again.
    if (SameReplies(replies, stored)) conn.autoReplies = running;
    return true;
}

} // namespace vetra
