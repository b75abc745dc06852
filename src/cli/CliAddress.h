#pragma once
// The BBS address forms the address bar takes, for the commands that open a connection.
#include <string>

namespace vetra::cli {

// telnet://host:port, bbs:host, "host port", host:port, ssh://[user@]host[:port], ws:// and wss://
// urls -> host (the whole url for ssh and WebSocket) and port ("23" when none is given).
bool ParseBbsAddress(std::string text, std::string &host, std::string &port);

} // namespace vetra::cli
