#pragma once
// How openAddress sorts a text: a BBS address, a web page or an ANSI file for the editor.
#include <functional>
#include <string>

namespace vetra {

struct BbsAddress {
    std::string host;
    std::string port = "23";
};

struct AddressTarget {
    enum Kind { Bbs, Web, AnsiFile };
    Kind kind = Web;
    BbsAddress bbs; // Bbs only
    std::string text; // Web and AnsiFile: the text as given
};

// An ssh://, ws:// or wss:// text is the host whole (the connection parses it). Otherwise host
// and port of the text after any "telnet:"/"bbs:" prefix: one trailing "/" removed, split at
// the first ":" or else the first space; "23" without either. Parameters after a "#" (such as
// "#codepage=big5") stay at the end of the host.
BbsAddress SplitBbsAddress(std::string text);

// fileExists answers whether a file of that name exists.
AddressTarget ClassifyAddress(const std::string &text,
                              const std::function<bool(const std::string &)> &fileExists);

} // namespace vetra
