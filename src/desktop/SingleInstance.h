#pragma once
// One running instance per user. Every running instance listens on a local socket of its own in a
// folder only the user can reach; a starting process visits them, newest first, asks each the two
// questions of start-up (does it allow more instances? is it locked?) and hands its command line
// to the first that answers no to both, then ends without touching any file. Both ends check that
// the peer runs as the same user. Plain AF_UNIX stream sockets, watched by the event loop.
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <sys/types.h>
#include <unistd.h>

class QSocketNotifier;

namespace vetra {

// The user's folder for the instance sockets: $XDG_RUNTIME_DIR/vetra, else the fallback below
// for /tmp/vetra-<uid>.
QString InstanceFolder();
// The first of `base`, `base`.2, `base`.3 ... that is missing (to be made 0700) or private to
// `uid`. One that is a link, belongs to someone else or is open to others is passed over, and
// said so once on standard error, so nobody can sit in the way of single instance nor listen in.
// Starting and running instances walk the same list, so they still find each other. Empty when
// every one is taken.
QString FallbackInstanceFolder(const QString &base, uid_t uid);
// True when `folder` is a real folder (not a link) owned by `uid` that nobody else may enter.
bool IsPrivateFolder(const QString &folder, uid_t uid);

// The starting side. True when a running instance took the command line (possibly empty) and
// comes to the front: this process is to end. Creates nothing.
bool HandOverToRunningInstance(const std::string &commandLine, const QString &folder = InstanceFolder(),
                               int timeoutMs = 3000);

// The running side; answers from the event loop, also while a modal dialog runs.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    // `name` defaults to the process id; `uid` is the user whose processes are answered.
    explicit InstanceServer(QString folder = InstanceFolder(), QString name = {}, uid_t uid = ::getuid(),
                            QObject *parent = nullptr);
    ~InstanceServer() override;

    // Creates the folder when missing (mode 0700) and listens; false when the folder is not
    // private or the socket cannot be made, and then this instance is simply not found by others.
    bool listen();
    QString socketPath() const;

    std::function<bool()> allowsMoreInstances; // allowMultipleInstances
    std::function<bool()> locked;              // windowLocked
    // The command line of a second start (program code page; empty: only come to the front).
    std::function<void(const std::string &)> handOver;

private:
    class Peer;
    void accept();
    void serve(Peer *peer);

    QString folder_;
    QString name_;
    uid_t uid_;
    int listenFd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
};

// The user id of the process at the other end of a connected local socket, or -1.
long PeerUid(qintptr socketDescriptor);

} // namespace vetra
