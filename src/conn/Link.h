#pragma once
// Links in terminal text: web, file-sharing, telnet and mail addresses found in a line of screen
// characters, their kind, and opening one (a telnet link as a new BBS tab, others in a web tab, with
// the kind's program or with the desktop's handler).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/LinkKind.h"
#include "platform/Shell.h"

namespace vetra {

struct LinkSpan {
    int start = 0;
    int length = 0;
    bool operator==(const LinkSpan &) const = default;
};

// Text ends at `len` or at its first zero byte, whichever comes first.
std::optional<LinkSpan> FindEmail(std::string_view text);
// The first link of the text: an e-mail address that starts before the first "scheme://" run wins.
std::optional<LinkSpan> FindLink(const std::vector<LinkKind> &kinds, std::string_view text);
// Every link of a line, left to right, for underlining and hit-testing.
std::vector<LinkSpan> FindLinks(const std::vector<LinkKind> &kinds, const uint8_t *chars, int len);
// The interpreter's link scan: whether the line holds a link at all.
bool LineHasLink(const std::vector<LinkKind> &kinds, const uint8_t *chars, int len);

// The index of the kind whose scheme is exactly "@", or -1.
int MailKindIndex(const std::vector<LinkKind> &kinds);
// The kind of a found link's text, or -1.
int KindOf(const std::vector<LinkKind> &kinds, std::string_view link);

// Where OpenLink sends a link; the main window implements it. `shell` is the platform's, which
// the default SystemOpen goes through (none: nothing is opened).
class LinkOpener {
public:
    explicit LinkOpener(Shell *shell = nullptr) : shell_(shell) {}
    virtual ~LinkOpener() = default;
    // The main window's openAddress: a new BBS tab.
    virtual void OpenAddress(const std::string &address) = 0;
    // A new built-in web tab, made current when `switchTo`.
    virtual void OpenWebTab(const std::string &url, bool switchTo) = 0;
    // The desktop's "open" of a target with an optional argument (a program gets it as its one
    // argument). `maximized` is the show state the link asked for; the default goes through the
    // platform's Shell, which has no show state to give.
    virtual bool SystemOpen(const std::string &target, const std::string &argument, bool maximized);

private:
    Shell *shell_;
};

// Opens a link text found by FindLink. Program, link and mail texts are bytes of the program code
// page. Nothing is reported when the target cannot be opened.
void OpenLink(const std::vector<LinkKind> &kinds, const std::string &link, bool jumpToOpenedLink,
              LinkOpener &opener);

} // namespace vetra
