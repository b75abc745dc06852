#pragma once
// What needs Qt Network (WebSocket boards, the picture previews' fetch) lives in a module loaded
// with its first use, so a session of telnet tabs maps neither Qt Network nor the Kerberos, proxy
// and compression libraries under it.
#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/Transport.h"

namespace vetra {

// A new WebSocket transport from the module; null (with a warning) when the module cannot load.
std::unique_ptr<Transport> NewWebSocketTransport(SocketListener &listener, TransportAsker *asker);

// How often a connected WebSocket pings its gateway (tests shorten it); 0 restores the default.
void SetWebSocketPingMs(int ms);

// One http(s) GET of a picture, as its preview sees it. Every call comes from the event loop on
// the UI thread, never from inside NewPictureFetch; the listener may destroy the fetch from inside
// any of them, and after that nothing more is called.
class PictureFetchListener {
public:
    virtual ~PictureFetchListener() = default;
    // The answer's status line and headers: `location` resolved against the address (empty when
    // there is none), `length` -1 when not given.
    virtual void FetchHeaders(int status, const QString &location, qint64 length) = 0;
    // A redirect the fetch is about to follow: false stops it (the listener then ends the fetch).
    virtual bool FetchMayFollow(const QString &to) = 0;
    virtual void FetchData(const QByteArray &bytes) = 0;
    // The end: `error` empty when the whole answer came.
    virtual void FetchDone(const QString &error) = 0;
};

// Destroying a fetch stops it.
class PictureFetch {
public:
    virtual ~PictureFetch() = default;
};

struct PictureFetchRequest {
    QString address;
    int maxRedirects = 5;
    int timeoutMs = 30000; // no byte for this long ends the fetch
};

// Null (with a warning) when the module cannot load; NetModuleError() then says why.
std::unique_ptr<PictureFetch> NewPictureFetch(const PictureFetchRequest &request, PictureFetchListener &listener);

// Whether the module is in the process (for tests).
bool NetModuleLoaded();
// The loader's reason when the module could not be loaded (as the system says it).
QString NetModuleError();

} // namespace vetra
