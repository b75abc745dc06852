#include "web/WebEngineLoader.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <unistd.h>

#include "platform/qt/ModuleLoader.h"

namespace vetra {
namespace {

struct Loaded {
    WebEngine *engine = nullptr;
    bool tried = false;
    QString error;
};

Loaded &State()
{
    static Loaded loaded;
    return loaded;
}

bool Lists(const QByteArray &token, const QByteArray &prefix, const QByteArray &feature)
{
    return token.startsWith(prefix) && token.mid(prefix.size()).split(',').contains(feature);
}

} // namespace

QByteArray EngineFlags(const QByteArray &userFlags)
{
    QList<QByteArray> flags;
    for (const QByteArray &token : userFlags.split(' '))
        if (!token.isEmpty()) flags << token;
    // Every tab of one site shares one renderer process instead of one process per tab: web
    // tabs are mostly pages of the same few boards, and each renderer costs tens of megabytes.
    // Sites keep their own processes, so one site's crash leaves the other sites' tabs alone
    // (without it every site would land in the one shared process).
    for (const char *own : {"--process-per-site", "--site-per-process"})
        if (!flags.contains(own)) flags << own;
    // Per-site processes keep one more renderer started ahead for the next new site, a whole idle
    // renderer for the few milliseconds it saves a first visit.
    const QByteArray off = "SpareRendererForSitePerProcess";
    const QByteArray disable = "--disable-features=", enable = "--enable-features=";
    const bool userEnables = std::any_of(flags.begin(), flags.end(), [&](const QByteArray &t) { return Lists(t, enable, off); });
    if (!userEnables) {
        // The engine reads the last of several feature lists only: add to the user's own.
        auto last = std::find_if(flags.rbegin(), flags.rend(), [&](const QByteArray &t) { return t.startsWith(disable); });
        if (last == flags.rend()) flags << disable + off;
        else if (!Lists(*last, disable, off)) *last += (last->size() > disable.size() ? "," : "") + off;
    }
    return flags.join(' ');
}

WebEngine *LoadWebEngine(const WebEngineSetup &setup, QString *error)
{
    Loaded &s = State();
    if (!s.tried) {
        s.tried = true;
        if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // Read once, as the engine starts.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", EngineFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")));
        auto make = reinterpret_cast<MakeWebEngineFunction>(
            LoadModuleSymbol(kWebEngineModuleName, kMakeWebEngineSymbol, &s.error));
        if (make) s.engine = make(setup);
    }
    if (!s.engine && error) *error = s.error;
    return s.engine;
}

bool WebEngineLoaded() { return State().engine != nullptr; }

} // namespace vetra
