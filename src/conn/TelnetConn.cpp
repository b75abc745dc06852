#include "conn/TelnetConn.h"

#include <algorithm>

#include "conn/ConnAddress.h"
#include "conn/ConnContext.h"
#include "conn/Telnet.h"
#include "core/CodeConverter.h"
#include "formats/SiteFile.h"

namespace vetra {

std::vector<TelnetConn *> &Connections()
{
    static std::vector<TelnetConn *> list;
    return list;
}

// A detached connection owns what others are handed: default settings and the null platform.
struct TelnetConn::Detached {
    AppConfig config;
    ConnContext context{config};
};

TelnetConn::TelnetConn() : detached_(std::make_unique<Detached>()), context_(&detached_->context) {}

TelnetConn::TelnetConn(ConnContext &context) : context_(&context) {}

TelnetConn::~TelnetConn()
{
    EndTransferForGood();
    TellWatchers(&ConnWatcher::ConnGone);
    if (listed_) {
        auto &list = Connections();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    if (keyMap) ReleaseKeyMap(keyMap);
    CountConversion(0);
}

void TelnetConn::RemoveWatcher(ConnWatcher *w) { watchers.erase(std::remove(watchers.begin(), watchers.end(), w), watchers.end()); }

// A copy is walked: a watcher may leave the list from its call.
void TelnetConn::TellWatchers(void (ConnWatcher::*event)())
{
    if (watchers.empty()) return;
    const std::vector<ConnWatcher *> now = watchers;
    for (ConnWatcher *w : now)
        if (std::find(watchers.begin(), watchers.end(), w) != watchers.end()) (w->*event)();
}

void TelnetConn::InitScreen(bool localMode)
{
    screen.localMode = localMode;
    screen.localEcho = settings.localEcho;
    screen.InitBuffer(settings.scrollbackLines, settings.columns, settings.rows);
}

bool TelnetConn::LoadSettings(SiteSettings &into, AutoReplyList &replies)
{
    const bool read = loadSiteSettings(settingsPath, context_->config.defaultSite, into, replies, context_->replyKey());
    // The address's code page holds over the site's.
    if (auto page = CodePageOfUrl(url)) into.extras.codePage = *page;
    return read;
}

TelnetConn *TelnetConn::Create(ConnContext &context, const std::string &url, const std::string &name,
                               const std::string &port, const std::string &settingsPath)
{
    auto conn = std::make_unique<TelnetConn>(context);
    conn->url = url;
    conn->name = name;
    conn->port = port;
    conn->settingsPath = settingsPath;
    if (!conn->LoadSettings(conn->settings, conn->autoReplies)) return nullptr;
    conn->siteReplies = conn->autoReplies;
    conn->keyMap = LoadKeyMap(conn->settings.keyMapName);
    conn->CountConversion(conn->settings.conversion);
    bool local = port.empty();
    if (local) {
        const AppConfig &config = context.config;
        conn->state = kStateLocal;
        conn->settings.scrollbackLines = 2 * config.editorRows;
        conn->settings.columns = uint16_t(config.editorColumns);
        conn->settings.rows = uint16_t(config.editorRows);
        conn->settings.showScrollBar = true;
    }
    conn->InitScreen(local);
    TelnetConn *c = conn.release();
    Connections().push_back(c);
    c->listed_ = true;
    context.platform.tabs->addTab(*c);
    return c;
}

TelnetConn *OpenConnection(ConnContext &context, std::string url, const std::string &name, const std::string &port,
                           const std::string &settingsPath)
{
    if (name.empty()) return nullptr;
    std::string canonicalPort = port;
    if (!port.empty() && !CanonicalBbsAddress(url, canonicalPort)) return nullptr;
    TelnetConn *conn = TelnetConn::Create(context, url, name, canonicalPort, settingsPath);
    if (!conn) return nullptr;
    TabHost &tabs = *context.platform.tabs;
    if (int i = tabs.tabIndexOf(*conn); i >= 0) tabs.switchToTab(i);
    if (conn->state != kStateLocal) conn->Connect();
    return conn;
}

// A connection whose conversion byte is not 0 holds one use of the tables, whatever changes the
// byte later, so the tables are freed exactly when the last such connection lets go.
void TelnetConn::CountConversion(uint8_t conversion)
{
    bool want = conversion != 0;
    if (want && !convCounted_) TheCodeConverter().AddConvUser();
    else if (!want && convCounted_) TheCodeConverter().RemoveConvUser();
    convCounted_ = want;
}

int TelnetConn::tabIndex() const
{
    return context_->platform.tabs->tabIndexOf(*this);
}

void TelnetConn::SetImage(int image)
{
    int i = tabIndex();
    if (i >= 0) context_->platform.tabs->setTabIcon(i, image);
}

void TelnetConn::ChangeSettings(const SiteSettings &newSettings, const AutoReplyList &newReplies)
{
    const AppConfig &config = context_->config;
    // The new settings hold for this connection even when its file cannot take them; the file
    // keeps what it had.
    if (!settingsPath.empty()) (void)saveSiteSettings(settingsPath, newSettings, newReplies, config.defaultSite, config.appPassword);
    autoReplies = newReplies;
    siteReplies = newReplies;
    if (newSettings.keyMapName != settings.keyMapName) {
        if (keyMap) ReleaseKeyMap(keyMap);
        keyMap = LoadKeyMap(newSettings.keyMapName);
    }
    CountConversion(newSettings.conversion);
    screen.Resize(newSettings.scrollbackLines, newSettings.columns, newSettings.rows);
    settings = newSettings;
    screen.localEcho = settings.localEcho;
    SendSize();
}

void ApplySiteSettingsToOpenTabs(const std::string &oldPath, const std::string &newPath, const SiteSettings &settings,
                                 const AutoReplyList &replies)
{
    if (oldPath.empty()) return;
    for (TelnetConn *conn : Connections()) {
        if (conn->settingsPath != oldPath || conn->state == kStateLocal) continue;
        if (!newPath.empty()) conn->settingsPath = newPath;
        conn->ChangeSettings(settings, replies);
    }
}

bool TelnetConn::StoreSettings()
{
    if (settingsPath.empty()) return false;
    // The run's list wears down (counts used): the file's own list is written back, not this one.
    SiteSettings stored;
    AutoReplyList replies;
    if (!LoadSettings(stored, replies)) return false;
    const AppConfig &config = context_->config;
    return saveSiteSettings(settingsPath, settings, replies, config.defaultSite, config.appPassword);
}

void TelnetConn::tabClosed()
{
    // The lookup result still has to arrive; it destroys the connection then.
    if (state == kStateResolving && lookupRunning_) {
        state = kStateAbandoned;
        return;
    }
    Destroy();
}

void TelnetConn::Destroy()
{
    if (socket && state == kStateConnected) socket->ShutdownSend();
    socket.reset();
    delete this; // the destructor leaves the list and lets go of the key map and tables
}

} // namespace vetra
