#include "support/SshdHost.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "WaitFor.h"

namespace vetra::test {
namespace {

bool Run(const QString &program, const QStringList &args, QString *out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return false;
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

bool KeyGen(const std::string &file)
{
    return Run("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-C", "vetra-test", "-f", QString::fromStdString(file)});
}

int FreePort()
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    if (fd >= 0) close(fd);
    return port;
}

bool Listening(int port)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    bool ok = connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

std::string ReadText(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

bool SshdHost::Available()
{
    return access(kSshd, X_OK) == 0 && access("/usr/bin/ssh-keygen", X_OK) == 0;
}

std::string SshdHost::user() const
{
    const passwd *pw = getpwuid(getuid());
    return pw ? pw->pw_name : "root";
}

std::string SshdHost::home() const
{
    return dir_.file("home");
}

std::string SshdHost::url() const
{
    return "ssh://" + user() + "@127.0.0.1:" + std::to_string(port_);
}

std::string SshdHost::log() const
{
    return ReadText(dir_.file("sshd.log"));
}

std::string SshdHost::KnownHostsLine(const std::string &pubFile) const
{
    std::string pub = ReadText(pubFile);
    std::istringstream in(pub);
    std::string type, key;
    in >> type >> key;
    return "[127.0.0.1]:" + std::to_string(port_) + " " + type + " " + key + "\n";
}

SshdHost::SshdHost(const std::string &script)
{
    namespace fs = std::filesystem;
    fs::create_directories(home() + "/.ssh");
    chmod((home() + "/.ssh").c_str(), 0700);
    const std::string hostKey = dir_.file("host_key"), other = dir_.file("other_key");
    hostKeyPub_ = hostKey + ".pub";
    otherKeyPub_ = other + ".pub";
    const std::string userKey = home() + "/.ssh/id_ed25519";
    if (!KeyGen(hostKey) || !KeyGen(other) || !KeyGen(userKey)) return;
    fs::copy_file(userKey + ".pub", dir_.file("authorized_keys"));
    QString listing;
    if (!Run("ssh-keygen", {"-l", "-E", "sha256", "-f", QString::fromStdString(hostKeyPub_)}, &listing)) return;
    fingerprint_ = listing.section(' ', 1, 1).toStdString();

    const std::string command = dir_.file("session.sh");
    std::ofstream(command) << script;
    chmod(command.c_str(), 0755);
    // As root sshd wants its privilege-separation folder.
    if (getuid() == 0) fs::create_directories("/run/sshd");
    port_ = FreePort();
    std::ofstream(dir_.file("sshd_config"))
        << "Port " << port_ << "\nListenAddress 127.0.0.1\nHostKey " << hostKey << "\nPidFile " << dir_.file("sshd.pid")
        << "\nAuthorizedKeysFile " << dir_.file("authorized_keys")
        << "\nStrictModes no\nUsePAM no\nPubkeyAuthentication yes\nPasswordAuthentication no\n"
           "KbdInteractiveAuthentication no\nPermitRootLogin yes\nAllowAgentForwarding no\nX11Forwarding no\n"
           "PermitTTY yes\nLogLevel ERROR\nForceCommand "
        << command << "\n";
    sshd_.start(kSshd, {"-D", "-e", "-f", QString::fromStdString(dir_.file("sshd_config")), "-E",
                        QString::fromStdString(dir_.file("sshd.log"))});
    running_ = sshd_.waitForStarted(5000) && WaitFor([this] { return Listening(port_); }, 10000);
}

SshdHost::~SshdHost()
{
    if (sshd_.state() != QProcess::NotRunning) {
        sshd_.terminate();
        if (!sshd_.waitForFinished(5000)) sshd_.kill();
        sshd_.waitForFinished(2000);
    }
}

} // namespace vetra::test
