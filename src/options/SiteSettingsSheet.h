#pragma once
// The sheets that edit one site's settings: the site options page followed by the auto-reply page.
// The site list's "站点设置" puts its connection page in front (insertPage(0, ...)); command 32874
// ("修改当前连线的设置数值") edits the current connection with them.
//
//     SiteSettingsSheet sheet("站点设置", settings, replies, config.appPassword, asker, parent);
//     sheet.insertPage(0, connectionPage, connectionPage, "连线");
//     if (sheet.exec() == QDialog::Accepted) { settings = sheet.settings(); replies = sheet.replies(); }
#include "formats/AutoReplyRecord.h"
#include "formats/SiteSettings.h"
#include "options/SettingsSheet.h"

namespace vetra {

class AutoReplyPage;
class BoardOptionsPage;
class PasswordAsker;
class SiteOptionsPage;
class TelnetConn;

class SiteSettingsSheet : public SettingsSheet {
    Q_OBJECT
public:
    // Works on copies; `password` is the run's appPassword (the auto-reply page may set it).
    SiteSettingsSheet(const QString &title, const SiteSettings &settings, const AutoReplyList &replies,
                      std::string &password, PasswordAsker &asker, QWidget *parent = nullptr);

    // What OK left (the given values until then).
    const SiteSettings &settings() const;
    const AutoReplyList &replies() const;

    SiteOptionsPage *sitePage() const { return site_; }
    BoardOptionsPage *boardPage() const { return board_; }
    AutoReplyPage *replyPage() const { return replies_; }

private:
    SiteOptionsPage *site_;
    BoardOptionsPage *board_;
    AutoReplyPage *replies_;
    mutable SiteSettings merged_; // the site page's record with the board page's fields over it
};

// The sheet with its two pages, modal; on OK `settings` and `replies` take the edited values.
bool EditSiteSettings(QWidget *parent, const QString &title, SiteSettings &settings, AutoReplyList &replies,
                      std::string &password, PasswordAsker &asker);

// Command 32874 on `conn`, its replies as its file stores them: on OK the connection saves, reloads
// its key map, resizes and tells the host; it keeps its own counts unless the replies were edited.
bool EditConnectionSettings(QWidget *parent, TelnetConn &conn, std::string &password, PasswordAsker &asker);

} // namespace vetra
