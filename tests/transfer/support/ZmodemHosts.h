#pragma once
// Hosts that run real sz and rz for the transfer tests: a folder whose session script runs the
// command a test puts in it, served by a real sshd or a real telnetd on 127.0.0.1, or by a
// WebSocket gateway of this process (the session on pipes, its bytes in binary frames, with or
// without telnet),
// and vetra-cli connect run against them.
#include <QProcess>
#include <QStringList>
#include <memory>
#include <string>

#include "TempDir.h"
#include "support/SshdHost.h"
#include "support/TelnetdHost.h"

namespace vetra::test {

enum class Via { Ssh, Telnet, WebSocket, WebSocketTelnet };
const char *ViaName(Via via);

// Bytes 0 to 255 first (so 0xFF, CAN 0x18, XON 0x11 and XOFF 0x13 are all there), then random.
// A file of one byte holds 0xFF.
std::string Payload(size_t size, unsigned seed);
std::string ReadFile(const std::string &path);
void WriteFile(const std::string &path, const std::string &bytes);

// One host. Its session runs `command` (a shell line, run in files()), then prints
// "HOST-DONE <status>" - the host's prompt as the tests see it - and echoes lines after.
class WsShellGateway;

class ZmodemHost {
public:
    explicit ZmodemHost(Via via);
    ~ZmodemHost();
    bool up() const;
    std::string log() const;
    void SetCommand(const std::string &command);
    std::string files() const { return dir_.file("files"); } // the host's own folder
    std::string pidFile() const { return dir_.file("pid"); }  // the session shell's pid
    // The address and the options vetra-cli connect needs for this host.
    QStringList cliArgs() const;
    std::string home() const; // HOME for the client

private:
    Via via_;
    TempDir dir_;
    std::unique_ptr<SshdHost> sshd_;
    std::unique_ptr<TelnetdHost> telnetd_;
    std::unique_ptr<WsShellGateway> ws_;
};

struct CliRun {
    int code = -1;
    std::string out, err;
};
// vetra-cli connect to the host with extra arguments; waits for it to end.
CliRun RunCli(const ZmodemHost &host, const QStringList &extra, int seconds = 2);

} // namespace vetra::test
