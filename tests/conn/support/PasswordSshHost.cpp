#include "support/PasswordSshHost.h"

#include <QProcess>

#include <fstream>
#include <sstream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <libssh/libssh.h>
#include <libssh/server.h>

namespace vetra::test {

PasswordSshHost::PasswordSshHost(std::string user, std::string password, bool keyboardInteractive)
    : user_(std::move(user)), password_(std::move(password)),
      methods_(SSH_AUTH_METHOD_PASSWORD | (keyboardInteractive ? SSH_AUTH_METHOD_INTERACTIVE : 0))
{
    const std::string key = dir_.file("host_key");
    QProcess keygen;
    keygen.start("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", QString::fromStdString(key)});
    if (!keygen.waitForFinished(20000) || keygen.exitCode() != 0) return;
    ssh_bind b = ssh_bind_new();
    bind_ = b;
    const int zero = 0;
    ssh_bind_options_set(b, SSH_BIND_OPTIONS_BINDADDR, "127.0.0.1");
    ssh_bind_options_set(b, SSH_BIND_OPTIONS_BINDPORT, &zero);
    ssh_bind_options_set(b, SSH_BIND_OPTIONS_HOSTKEY, key.c_str());
    if (ssh_bind_listen(b) != SSH_OK) return;
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (getsockname(ssh_bind_get_fd(b), reinterpret_cast<sockaddr *>(&a), &len) != 0) return;
    port_ = ntohs(a.sin_port);
    std::ifstream pub(key + ".pub");
    std::string type, text;
    pub >> type >> text;
    knownHostsLine_ = "[127.0.0.1]:" + std::to_string(port_) + " " + type + " " + text + "\n";
    thread_ = std::thread([this] { Serve(); });
}

PasswordSshHost::~PasswordSshHost()
{
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (bind_) ssh_bind_free(static_cast<ssh_bind>(bind_));
}

void PasswordSshHost::Serve()
{
    ssh_bind b = static_cast<ssh_bind>(bind_);
    while (!stop_) {
        pollfd p{ssh_bind_get_fd(b), POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        ssh_session session = ssh_new();
        if (ssh_bind_accept(b, session) != SSH_OK || ssh_handle_key_exchange(session) != SSH_OK) {
            ssh_free(session);
            continue;
        }
        ssh_set_auth_methods(session, methods_);
        bool authed = false;
        std::string promptedUser;
        ssh_channel channel = nullptr;
        bool shell = false;
        while (!stop_ && !shell) {
            ssh_message m = ssh_message_get(session);
            if (!m) break;
            const int type = ssh_message_type(m), subtype = ssh_message_subtype(m);
            if (type == SSH_REQUEST_AUTH && subtype == SSH_AUTH_METHOD_PASSWORD) {
                ++passwordsTried;
                if (user_ == ssh_message_auth_user(m) && password_ == ssh_message_auth_password(m)) {
                    authed = true;
                    ssh_message_auth_reply_success(m, 0);
                } else {
                    ssh_message_auth_set_methods(m, methods_);
                    ssh_message_reply_default(m);
                }
            } else if (type == SSH_REQUEST_AUTH && subtype == SSH_AUTH_METHOD_INTERACTIVE && (methods_ & subtype)) {
                if (!ssh_message_auth_kbdint_is_response(m)) {
                    const char *user = ssh_message_auth_user(m);
                    promptedUser = user ? user : ""; // the response does not say it again
                    const char *prompts[] = {"Password: "};
                    char echo[] = {0};
                    ssh_message_auth_interactive_request(m, "", "", 1, prompts, echo);
                } else {
                    ++passwordsTried;
                    ++promptsAnswered;
                    const char *answer = ssh_userauth_kbdint_getnanswers(session) == 1 ? ssh_userauth_kbdint_getanswer(session, 0) : nullptr;
                    if (answer && user_ == promptedUser && password_ == answer) {
                        authed = true;
                        ssh_message_auth_reply_success(m, 0);
                    } else {
                        ssh_message_auth_set_methods(m, methods_);
                        ssh_message_reply_default(m);
                    }
                }
            } else if (type == SSH_REQUEST_AUTH) {
                ssh_message_auth_set_methods(m, methods_);
                ssh_message_reply_default(m);
            } else if (authed && type == SSH_REQUEST_CHANNEL_OPEN && subtype == SSH_CHANNEL_SESSION) {
                channel = ssh_message_channel_request_open_reply_accept(m);
            } else if (channel && type == SSH_REQUEST_CHANNEL &&
                       (subtype == SSH_CHANNEL_REQUEST_PTY || subtype == SSH_CHANNEL_REQUEST_SHELL)) {
                ssh_message_channel_request_reply_success(m);
                shell = subtype == SSH_CHANNEL_REQUEST_SHELL;
            } else {
                ssh_message_reply_default(m);
            }
            ssh_message_free(m);
        }
        if (shell) {
            const char ok[] = "PASSWORD OK\r\n";
            ssh_channel_write(channel, ok, sizeof ok - 1);
            char buffer[256];
            while (!stop_ && ssh_channel_is_open(channel) && !ssh_channel_is_eof(channel))
                if (ssh_channel_read_timeout(channel, buffer, sizeof buffer, 0, 100) < 0) break;
        }
        if (channel) ssh_channel_free(channel);
        ssh_disconnect(session);
        ssh_free(session);
    }
}

} // namespace vetra::test
