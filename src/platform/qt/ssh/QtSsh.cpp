#include "platform/qt/ssh/QtSsh.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <unistd.h>

#include "conn/HostText.h"
#include "conn/TransportInbox.h"

#include <libssh/callbacks.h>
#include <libssh/libssh.h>

namespace vetra {

// What the UI thread and the worker share. The listener and the asker are touched only on the UI
// thread; the rest under the mutex.
struct SshShared {
    SocketListener *listener = nullptr; // null once the transport is gone
    TransportAsker *asker = nullptr;

    std::mutex mutex;
    std::condition_variable answered;
    // From the host. The worker stops reading at kInboxMax, after a read of at most 64 KiB.
    TransportInbox inbox{SshTransport::kInboxMax + (64 << 10)};
    size_t unread() const { return inbox.unread(); }
    std::string outbox; // to the host, not yet written
    int resizeColumns = 0, resizeRows = 0; // a window change to send; 0: none
    bool shutdownSend = false;
    bool stop = false;       // the transport is gone
    bool readPosted = false; // a readable call is on its way to the UI thread
    bool hostClosed = false; // the worker ended after connecting
    bool closeTold = false;
    bool connected = false;
    int wakeRead = -1, wakeWrite = -1; // wakes the worker's poll

    SshShared()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
            wakeRead = fds[0];
            wakeWrite = fds[1];
        }
    }
    ~SshShared()
    {
        if (wakeRead >= 0) close(wakeRead);
        if (wakeWrite >= 0) close(wakeWrite);
    }
    void Wake()
    {
        if (wakeWrite >= 0) {
            const char b = 1;
            [[maybe_unused]] ssize_t n = write(wakeWrite, &b, 1);
        }
    }
};

namespace {

using Shared = std::shared_ptr<SshShared>;

void OnUi(std::function<void()> f)
{
    // A worker still finishing while the program ends finds no application: nothing to tell.
    if (QCoreApplication *app = QCoreApplication::instance()) QMetaObject::invokeMethod(app, std::move(f), Qt::QueuedConnection);
}

void ReportConnected(const Shared &s, int error)
{
    OnUi([s, error] {
        if (!s->listener) return;
        if (error == 0) s->connected = true;
        s->listener->OnSocketConnected(error);
    });
}

// Runs on the UI thread: tells the listener about bytes or the close, once the bytes are read.
void DeliverReadable(const Shared &s)
{
    bool bytes, closed;
    {
        std::lock_guard lock(s->mutex);
        s->readPosted = false;
        bytes = s->unread() > 0;
        closed = s->hostClosed && !s->closeTold && !bytes;
        if (closed) s->closeTold = true;
    }
    if (!s->listener) return;
    if (bytes) s->listener->OnSocketReadable();
    else if (closed && s->connected) s->listener->OnSocketClosed();
}

void PostReadable(const Shared &s) // with the mutex held
{
    if (s->readPosted) return;
    s->readPosted = true;
    OnUi([s] { DeliverReadable(s); });
}

// Asks on the UI thread and waits for the answer; the fallback when the transport goes meanwhile
// or nobody can ask.
template <class Answer, class Ask>
Answer AskAndWait(const Shared &s, Answer fallback, Ask ask)
{
    auto box = std::make_shared<std::optional<Answer>>();
    OnUi([s, box, fallback, ask] {
        auto done = [s, box](Answer a) {
            std::lock_guard lock(s->mutex);
            if (!*box) *box = std::move(a);
            s->answered.notify_all();
        };
        if (!s->listener || !s->asker) done(fallback);
        else ask(*s->asker, done);
    });
    std::unique_lock lock(s->mutex);
    s->answered.wait(lock, [&] { return box->has_value() || s->stop; });
    if (!box->has_value()) return fallback;
    Answer a = std::move(**box);
    box->reset();
    return a;
}

void Tell(const Shared &s, std::string message)
{
    OnUi([s, message] {
        if (s->listener && s->asker) s->asker->Tell(message);
    });
}

std::optional<std::string> AskSecret(const Shared &s, const std::string &title, const std::string &prompt, bool echo)
{
    using Secret = std::optional<std::string>;
    return AskAndWait<Secret>(s, std::nullopt, [title, prompt, echo](TransportAsker &a, auto done) {
        a.AskSecret(title, prompt, echo, [done](Secret secret) { done(std::move(secret)); });
    });
}

// No passphrase is asked for a protected key file: such a key is passed over (the agent holds it
// when the user unlocked it), and libssh never reads the terminal.
int NoPassphrase(const char *, char *, size_t, int, int, void *) { return -1; }

ssh_callbacks_struct *Callbacks()
{
    static ssh_callbacks_struct callbacks = [] {
        ssh_callbacks_struct c{};
        c.auth_function = NoPassphrase;
        ssh_callbacks_init(&c);
        return c;
    }();
    return &callbacks;
}

struct SessionHolder {
    ssh_session session = nullptr;
    ssh_channel channel = nullptr;
    ~SessionHolder()
    {
        if (channel) {
            ssh_channel_close(channel);
            ssh_channel_free(channel);
        }
        if (session) {
            ssh_disconnect(session);
            ssh_free(session);
        }
    }
};

bool Stopped(const Shared &s)
{
    std::lock_guard lock(s->mutex);
    return s->stop;
}

// The host key against known_hosts: true to go on.
bool CheckHostKey(const Shared &s, ssh_session session, const TransportTarget &t, const std::string &knownHosts)
{
    ssh_key key = nullptr;
    if (ssh_get_server_publickey(session, &key) != SSH_OK) return false;
    unsigned char *hash = nullptr;
    size_t hashLen = 0;
    std::string fingerprint, keyType = ssh_key_type_to_char(ssh_key_type(key)) ? ssh_key_type_to_char(ssh_key_type(key)) : "";
    if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &hashLen) == 0) {
        if (char *text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, hashLen)) {
            fingerprint = text;
            ssh_string_free_char(text);
        }
        ssh_clean_pubkey_hash(&hash);
    }
    ssh_key_free(key);
    if (fingerprint.empty()) return false;

    const std::string where = t.host + (t.port == 22 ? "" : ":" + std::to_string(t.port));
    switch (ssh_session_is_known_server(session)) {
    case SSH_KNOWN_HOSTS_OK: return true;
    case SSH_KNOWN_HOSTS_CHANGED:
    case SSH_KNOWN_HOSTS_OTHER:
        Tell(s, QCoreApplication::translate("vetra::QtSsh", "主机 %1 的密钥与 %2 中记下的不同，连线已拒绝。\n现在的密钥 %3 %4\n"
                                                            "这可能是有人冒充主机。若确知主机换了密钥，请先从该文件删去它的旧记录。")
                    .arg(QString::fromStdString(where), QString::fromStdString(knownHosts), QString::fromStdString(keyType), QString::fromStdString(fingerprint))
                    .toStdString());
        return false;
    case SSH_KNOWN_HOSTS_UNKNOWN:
    case SSH_KNOWN_HOSTS_NOT_FOUND: break;
    default: return false; // an unreadable file refuses rather than asks
    }
    HostKeyQuestion q{t.host, t.port, keyType, fingerprint, knownHosts};
    HostKeyAnswer a = AskAndWait<HostKeyAnswer>(s, HostKeyAnswer::Cancel, [q](TransportAsker &asker, auto done) {
        asker.AskHostKey(q, [done](HostKeyAnswer answer) { done(answer); });
    });
    if (a == HostKeyAnswer::Cancel) return false;
    if (a == HostKeyAnswer::AcceptAndRemember && ssh_session_update_known_hosts(session) != SSH_OK)
        Tell(s, QCoreApplication::translate("vetra::QtSsh", "主机密钥未能写入 %1：%2")
                    .arg(QString::fromStdString(knownHosts), QString::fromUtf8(ssh_get_error(session)))
                    .toStdString());
    return true;
}

enum class Answered { Accepted, Refused, Cancelled };

// The host's own prompt (often English: "Password: ") under a line of ours saying whose it is;
// the dialog's title stays short, so a window manager never cuts it.
std::string SecretTitle() { return QCoreApplication::translate("vetra::QtSsh", "SSH 登录").toStdString(); }

Answered KeyboardInteractive(const Shared &s, ssh_session session, const std::string &who)
{
    int rc = ssh_userauth_kbdint(session, nullptr, nullptr);
    for (int round = 0; rc == SSH_AUTH_INFO && round < 8; ++round) {
        const int n = ssh_userauth_kbdint_getnprompts(session);
        for (int i = 0; i < n; ++i) {
            char echo = 0;
            const char *prompt = ssh_userauth_kbdint_getprompt(session, unsigned(i), &echo);
            const std::string shown = QCoreApplication::translate("vetra::QtSsh", "主机 %1 要求输入：")
                                          .arg(QString::fromStdString(who))
                                          .toStdString() +
                                      "\n" + PromptForDialog(prompt ? prompt : "");
            std::optional<std::string> answer = AskSecret(s, SecretTitle(), shown, echo != 0);
            if (!answer) return Answered::Cancelled;
            ssh_userauth_kbdint_setanswer(session, unsigned(i), answer->c_str());
            WipeSecret(*answer);
        }
        rc = ssh_userauth_kbdint(session, nullptr, nullptr);
    }
    return rc == SSH_AUTH_SUCCESS ? Answered::Accepted : Answered::Refused;
}

// none, then the agent and the keys under ~/.ssh, then keyboard-interactive or a password.
bool Authenticate(const Shared &s, ssh_session session, const TransportTarget &t)
{
    int rc = ssh_userauth_none(session, nullptr);
    if (rc == SSH_AUTH_SUCCESS) return true;
    if (rc == SSH_AUTH_ERROR) return false;
    const int methods = ssh_userauth_list(session, nullptr);
    if ((methods & SSH_AUTH_METHOD_PUBLICKEY) && ssh_userauth_publickey_auto(session, nullptr, nullptr) == SSH_AUTH_SUCCESS)
        return true;
    const std::string who = t.user + "@" + t.host + (t.port == 22 ? "" : ":" + std::to_string(t.port));
    if ((methods & SSH_AUTH_METHOD_INTERACTIVE) && !Stopped(s)) {
        // A user who cancelled the host's prompt is not asked again for the same password.
        const Answered a = KeyboardInteractive(s, session, who);
        if (a == Answered::Accepted) return true;
        if (a == Answered::Cancelled) return false;
    }
    if (methods & SSH_AUTH_METHOD_PASSWORD) {
        for (int attempt = 0; attempt < 3 && !Stopped(s); ++attempt) {
            std::optional<std::string> password =
                AskSecret(s, SecretTitle(), QCoreApplication::translate("vetra::QtSsh", "%1 的密码：").arg(QString::fromStdString(who)).toStdString(), false);
            if (!password) return false;
            rc = ssh_userauth_password(session, nullptr, password->c_str());
            WipeSecret(*password);
            if (rc == SSH_AUTH_SUCCESS) return true;
            if (rc == SSH_AUTH_ERROR) return false;
        }
    }
    return false;
}

int ConnectError(ssh_session session)
{
    const std::string e = ssh_get_error(session);
    if (e.find("resolve") != std::string::npos || e.find("getaddrinfo") != std::string::npos) return kErrAddrNotAvail;
    if (e.find("refused") != std::string::npos) return kErrConnRefused;
    if (e.find("imeout") != std::string::npos) return kErrTimedOut;
    return kErrConnAborted;
}

// Moves bytes both ways until the host ends the channel or the transport goes.
void Pump(const Shared &s, ssh_session session, ssh_channel channel)
{
    char buffer[64 * 1024];
    for (;;) {
        bool reading;
        std::string out;
        int columns = 0, rows = 0;
        bool shutdown = false;
        {
            std::lock_guard lock(s->mutex);
            if (s->stop) return;
            reading = s->unread() < SshTransport::kInboxMax;
            const size_t window = ssh_channel_window_size(channel);
            out = s->outbox.substr(0, std::min(window, s->outbox.size()));
            s->outbox.erase(0, out.size());
            std::swap(columns, s->resizeColumns);
            std::swap(rows, s->resizeRows);
            shutdown = s->shutdownSend && s->outbox.empty();
        }
        if (columns > 0 && rows > 0) ssh_channel_change_pty_size(channel, columns, rows);
        if (!out.empty() && ssh_channel_write(channel, out.data(), uint32_t(out.size())) == SSH_ERROR) return;
        if (shutdown) {
            ssh_channel_send_eof(channel);
            std::lock_guard lock(s->mutex);
            s->shutdownSend = false;
        }
        bool gotAny = false;
        while (reading) {
            const int available = ssh_channel_poll(channel, 0);
            if (available == SSH_EOF || available == SSH_ERROR) return;
            if (available == 0) break;
            const int n = ssh_channel_read_nonblocking(channel, buffer, uint32_t(std::min<int>(available, sizeof buffer)), 0);
            if (n < 0) return;
            if (n == 0) break;
            gotAny = true;
            std::lock_guard lock(s->mutex);
            if (!s->inbox.Take(std::string_view(buffer, size_t(n)))) return; // cannot be: reads stop first
            PostReadable(s);
            reading = s->unread() < SshTransport::kInboxMax;
        }
        if (ssh_channel_is_closed(channel) || ssh_channel_is_eof(channel)) return;
        if (gotAny) continue;
        bool writesWaiting;
        {
            std::lock_guard lock(s->mutex);
            writesWaiting = !s->outbox.empty();
        }
        pollfd fds[2] = {{s->wakeRead, POLLIN, 0}, {ssh_get_fd(session), short(reading ? POLLIN : 0), 0}};
        // Writes held by a full window wait for the host's window adjust, read with the socket.
        poll(fds, 2, writesWaiting ? 20 : 1000);
        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (read(s->wakeRead, drain, sizeof drain) > 0) {}
        }
    }
}

// Workers still running: the program waits for them before its libraries are torn down.
std::mutex g_workersMutex;
std::condition_variable g_workersDone;
int g_workers = 0;

void RunSession(Shared s, TransportTarget t)
{
    SessionHolder h;
    h.session = ssh_new();
    if (!h.session) {
        ReportConnected(s, kErrNetDown);
        return;
    }
    ssh_session session = h.session;
    const std::string folder = UserSshFolder();
    const std::string knownHosts = folder + "/known_hosts";
    const int port = t.port;
    const long timeout = 20;
    ssh_options_set(session, SSH_OPTIONS_HOST, t.host.c_str());
    ssh_options_set(session, SSH_OPTIONS_PORT, &port);
    ssh_options_set(session, SSH_OPTIONS_USER, t.user.c_str());
    ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &timeout);
    ssh_options_set(session, SSH_OPTIONS_SSH_DIR, folder.c_str());
    ssh_options_set(session, SSH_OPTIONS_KNOWNHOSTS, knownHosts.c_str());
    ssh_set_callbacks(session, Callbacks());
    // AES-GCM first: OpenSSL runs it on the processor's AES instructions, several times faster
    // than libssh's own ChaCha20, which stays offered for hosts without AES.
    const char *ciphers = "aes128-gcm@openssh.com,aes256-gcm@openssh.com,chacha20-poly1305@openssh.com,aes128-ctr,aes256-ctr";
    ssh_options_set(session, SSH_OPTIONS_CIPHERS_S_C, ciphers);
    ssh_options_set(session, SSH_OPTIONS_CIPHERS_C_S, ciphers);

    if (ssh_connect(session) != SSH_OK) {
        ReportConnected(s, ConnectError(session));
        return;
    }
    if (Stopped(s)) return;
    if (!CheckHostKey(s, session, t, knownHosts) || Stopped(s) || !Authenticate(s, session, t) || Stopped(s)) {
        ReportConnected(s, kErrRefusedHere);
        return;
    }
    h.channel = ssh_channel_new(session);
    ssh_channel channel = h.channel;
    if (!channel || ssh_channel_open_session(channel) != SSH_OK ||
        ssh_channel_request_pty_size(channel, t.terminalType.c_str(), t.columns, t.rows) != SSH_OK ||
        ssh_channel_request_shell(channel) != SSH_OK) {
        ReportConnected(s, kErrConnAborted);
        return;
    }
    ReportConnected(s, 0);
    Pump(s, session, channel);
    std::lock_guard lock(s->mutex);
    s->hostClosed = true;
    PostReadable(s);
}

void RunWorker(Shared s, TransportTarget t)
{
    RunSession(std::move(s), std::move(t)); // the session is closed and freed on return
    std::lock_guard lock(g_workersMutex);
    if (--g_workers == 0) g_workersDone.notify_all();
}

} // namespace

int EndAfterSshWorkers(int code)
{
    {
        std::unique_lock lock(g_workersMutex);
        if (g_workersDone.wait_for(lock, std::chrono::seconds(3), [] { return g_workers == 0; })) return code;
    }
    std::fflush(nullptr);
    std::_Exit(code);
}

std::string UserSshFolder()
{
    std::string home;
    if (const char *h = std::getenv("HOME"); h && *h) home = h;
    else if (const passwd *pw = getpwuid(getuid())) home = pw->pw_dir;
    return home + "/.ssh";
}

SshTransport::SshTransport(SocketListener &listener, TransportAsker *asker) : shared_(std::make_shared<SshShared>())
{
    shared_->listener = &listener;
    shared_->asker = asker;
}

SshTransport::~SshTransport()
{
    shared_->listener = nullptr;
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
    shared_->answered.notify_all();
    shared_->Wake();
}

void SshTransport::Open(const TransportTarget &target)
{
    static std::once_flag init;
    std::call_once(init, [] { ssh_init(); });
    {
        std::lock_guard lock(g_workersMutex);
        ++g_workers;
    }
    std::thread(RunWorker, shared_, target).detach();
}

long SshTransport::Read(uint8_t *buffer, size_t max)
{
    SshShared &s = *shared_;
    std::lock_guard lock(s.mutex);
    const bool wasFull = s.unread() >= kInboxMax;
    const size_t n = s.inbox.Read(buffer, max);
    if (wasFull && s.unread() < kInboxMax) s.Wake();
    if (s.unread() > 0 || s.hostClosed) PostReadable(shared_);
    return long(n);
}

long SshTransport::Write(const uint8_t *data, size_t count)
{
    SshShared &s = *shared_;
    std::lock_guard lock(s.mutex);
    // A host that stops taking input does not make the client hold without bound what it sends.
    if (!s.connected || s.hostClosed || s.outbox.size() + count > kOutboxMax) return -1;
    s.outbox.append(reinterpret_cast<const char *>(data), count);
    s.Wake();
    return long(count);
}

void SshTransport::ShutdownSend()
{
    std::lock_guard lock(shared_->mutex);
    shared_->shutdownSend = true;
    shared_->Wake();
}

void SshTransport::Resize(int columns, int rows)
{
    std::lock_guard lock(shared_->mutex);
    shared_->resizeColumns = columns;
    shared_->resizeRows = rows;
    shared_->Wake();
}

size_t SshTransport::queued() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->outbox.size();
}

} // namespace vetra
