// The other ways in as the address text carries them: what a connection holds (url, port), what
// it shows and stores, and what it opens.
#include <gtest/gtest.h>

#include "conn/ConnAddress.h"
#include "formats/ExitLog.h"
#include "formats/SiteTree.h"
#include "formats/WholeFile.h"
#include "platform/Transport.h"

namespace vetra {
namespace {

struct Canonical {
    std::string url, port;     // as a caller hands them over
    std::string wantUrl, wantPort;
    std::string shown;         // the address bar's text
};

TEST(TransportAddress, CanonicalFormsAndTheirAddressText)
{
    const Canonical cases[] = {
        {"ssh://bbs.example.org", "23", "ssh://bbs.example.org", "22", "ssh://bbs.example.org"},
        {"SSH://guest@bbs.example.org:2222", "23", "ssh://guest@bbs.example.org", "2222", "ssh://guest@bbs.example.org:2222"},
        {"ssh://bbs.example.org/", "", "ssh://bbs.example.org", "22", "ssh://bbs.example.org"},
        {"ssh://bbs@h", "22", "ssh://bbs@h", "22", "ssh://bbs@h"},
        {"ws://gw.example.org/bbs", "23", "ws://gw.example.org/bbs", "80", "ws://gw.example.org/bbs"},
        {"wss://gw.example.org:8443/bbs?x=1", "23", "wss://gw.example.org/bbs?x=1", "8443", "wss://gw.example.org:8443/bbs?x=1"},
        {"wss://gw.example.org", "23", "wss://gw.example.org/", "443", "wss://gw.example.org/"},
        // A site entry split at its last ":" comes back joined.
        {"ws://gw.example.org", "8080/bbs", "ws://gw.example.org/bbs", "8080", "ws://gw.example.org:8080/bbs"},
        {"wss://gw/p#origin=https", "%2F%2Fterm.example.org", "wss://gw/p#origin=https:%2F%2Fterm.example.org", "443",
         "wss://gw/p#origin=https:%2F%2Fterm.example.org"},
        // Telnet as before.
        {"bbs.example.org", "23", "telnet://bbs.example.org", "23", "telnet://bbs.example.org"},
        {"telnet://bbs.example.org", "2323", "telnet://bbs.example.org", "2323", "telnet://bbs.example.org:2323"},
        // The code page parameter stays at the end, after the port.
        {"telnet://ptt.cc#codepage=big5", "2323", "telnet://ptt.cc#codepage=big5", "2323", "telnet://ptt.cc:2323#codepage=big5"},
        {"ssh://bbsu@ptt.cc#codepage=utf8-big5", "23", "ssh://bbsu@ptt.cc#codepage=utf8-big5", "22",
         "ssh://bbsu@ptt.cc#codepage=utf8-big5"},
        {"wss://ws.ptt.cc/bbs#origin=https:%2F%2Fterm.ptt.cc&codepage=big5", "23",
         "wss://ws.ptt.cc/bbs#origin=https:%2F%2Fterm.ptt.cc&codepage=big5", "443",
         "wss://ws.ptt.cc/bbs#origin=https:%2F%2Fterm.ptt.cc&codepage=big5"},
    };
    for (const Canonical &c : cases) {
        std::string url = c.url, port = c.port;
        ASSERT_TRUE(CanonicalBbsAddress(url, port)) << c.url;
        EXPECT_EQ(url, c.wantUrl) << c.url;
        EXPECT_EQ(port, c.wantPort) << c.url;
        EXPECT_EQ(AddressText(url, port), c.shown) << c.url;
        // Canonical once is canonical.
        std::string again = url, againPort = port;
        ASSERT_TRUE(CanonicalBbsAddress(again, againPort));
        EXPECT_EQ(again, url);
        EXPECT_EQ(againPort, port);
    }
    for (std::string bad : {"ssh://", "ssh://:22", "ws://host:99999/x", "ssh://a b"}) {
        std::string port = "23";
        EXPECT_FALSE(CanonicalBbsAddress(bad, port)) << bad;
    }
}

TEST(TransportAddress, CodePageParameter)
{
    struct Case {
        std::string url;
        std::optional<SiteCodePage> page;
        std::string host; // what a telnet connection looks up
    } cases[] = {
        {"telnet://bbs.example.org", std::nullopt, "bbs.example.org"},
        {"telnet://bbs.example.org#codepage=big5", SiteCodePage::Big5, "bbs.example.org"},
        {"telnet://bbs.example.org#codepage=utf8-gb", SiteCodePage::Utf8Gb, "bbs.example.org"},
        {"telnet://h#x=1&codepage=utf8-big5", SiteCodePage::Utf8Big5, "h"},
        {"telnet://h#codepage=koi8", std::nullopt, "h"}, // not a code page: the site's holds
        {"telnet://h#codepage", std::nullopt, "h"},
        {"wss://gw/p#origin=o&codepage=gb", SiteCodePage::Gb, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CodePageOfUrl(c.url), c.page) << c.url;
        if (!c.host.empty()) EXPECT_EQ(HostOfUrl(c.url), c.host) << c.url;
    }
    EXPECT_EQ(HostNameOfUrl("telnet://ptt.cc#codepage=big5"), "ptt.cc");
    EXPECT_EQ(WithCodePage("telnet://h", SiteCodePage::Big5), "telnet://h#codepage=big5");
    EXPECT_EQ(WithCodePage("telnet://h#codepage=big5", SiteCodePage::Utf8Gb), "telnet://h#codepage=utf8-gb");
    EXPECT_EQ(WithCodePage("wss://g/p#origin=o&codepage=big5", SiteCodePage::Gb), "wss://g/p#origin=o");
    EXPECT_EQ(WithCodePage("telnet://h#codepage=big5", SiteCodePage::Gb), "telnet://h");
    // The WebSocket parameters are read as before with a code page among them.
    BbsTransport t;
    ASSERT_TRUE(ParseBbsTransport("wss://ws.ptt.cc/bbs#origin=https:%2F%2Fterm.ptt.cc&codepage=big5", "443", t));
    EXPECT_EQ(t.origin, "https://term.ptt.cc");
    EXPECT_EQ(t.path, "/bbs");
    EXPECT_EQ(t.subprotocol, "");
}

TEST(TransportAddress, PartsOfEachWay)
{
    BbsTransport t;
    EXPECT_FALSE(ParseBbsTransport("telnet://bbs.example.org", "23", t));

    ASSERT_TRUE(ParseBbsTransport("ssh://bbs.example.org", "22", t));
    EXPECT_EQ(t.kind, int(TransportKind::Ssh));
    EXPECT_EQ(t.host, "bbs.example.org");
    EXPECT_EQ(t.user, "bbs"); // the boards' usual fixed user
    EXPECT_EQ(t.port, 22);
    ASSERT_TRUE(ParseBbsTransport("ssh://new%40guest@h", "2222", t));
    EXPECT_EQ(t.user, "new@guest");
    EXPECT_EQ(t.port, 2222);

    // The fragment is the client's own: Origin, subprotocol and the telnet switch, never sent.
    ASSERT_TRUE(ParseBbsTransport("wss://ws.example.org/bbs?room=1#origin=https%3A%2F%2Fterm.example.org&protocol=telnet&telnet=0",
                                  "443", t));
    EXPECT_EQ(t.kind, int(TransportKind::WebSocket));
    EXPECT_TRUE(t.secure);
    EXPECT_EQ(t.host, "ws.example.org");
    EXPECT_EQ(t.path, "/bbs?room=1");
    EXPECT_EQ(t.origin, "https://term.example.org");
    EXPECT_EQ(t.subprotocol, "telnet");
    EXPECT_FALSE(t.telnetLayer);
    ASSERT_TRUE(ParseBbsTransport("ws://gw/", "80", t));
    EXPECT_FALSE(t.secure);
    EXPECT_TRUE(t.telnetLayer); // gateways mostly bridge to the board's telnet port
    EXPECT_TRUE(t.origin.empty());

    EXPECT_EQ(HostNameOfUrl("ssh://guest@bbs.example.org"), "bbs.example.org");
    EXPECT_EQ(HostNameOfUrl("wss://gw.example.org/bbs"), "gw.example.org");
    EXPECT_EQ(HostNameOfUrl("telnet://bbs.example.org"), "bbs.example.org");
}

// The stored forms keep their fields: a history entry, an exit-log line and a site entry of an
// SSH or WebSocket tab open the same address again.
// Tabs opened from bare addresses on one host are told apart by port and way in.
TEST(TransportAddress, TabNamesTellPortsAndWaysApart)
{
    const struct {
        const char *url, *port, *name;
    } cases[] = {
        {"telnet://127.0.0.1", "23", "127.0.0.1"},
        {"telnet://127.0.0.1", "2323", "127.0.0.1:2323"},
        {"127.0.0.1", "2323", "127.0.0.1:2323"},
        {"ssh://guest@127.0.0.1", "23", "ssh://127.0.0.1"}, // 23 is filled in for "none given"
        {"ssh://127.0.0.1:2222", "23", "ssh://127.0.0.1:2222"},
        {"ws://127.0.0.1/bbs", "23", "ws://127.0.0.1"},
        {"wss://gw.example.org:8443/bbs", "23", "wss://gw.example.org:8443"},
    };
    for (const auto &c : cases) EXPECT_EQ(AddressTabName(c.url, c.port), c.name) << c.url << " " << c.port;
}

TEST(TransportAddress, StoredFormsOpenTheSameAddress)
{
    const std::pair<std::string, std::string> tabs[] = {
        {"ssh://guest@bbs.example.org", "2222"}, {"ssh://bbs.example.org", "22"},
        {"wss://gw.example.org/bbs#origin=https%3A%2F%2Fx.org", "443"}, {"ws://gw.example.org/bbs", "8080"},
        {"telnet://ptt.cc#codepage=big5", "23"}, {"telnet://ptt.cc#codepage=big5", "2323"},
        {"ssh://bbsu@ptt.cc#codepage=utf8-big5", "22"},
        {"wss://ws.ptt.cc/bbs#origin=https%3A%2F%2Fterm.ptt.cc&codepage=big5", "443"}};
    for (const auto &[url, port] : tabs) {
        // Recent connections and site entries: "s" name TAB address TAB folder.
        std::string entry = ConnectionHistoryEntry("site", url, port, "");
        EntryTarget target = ParseEntryLine(entry.substr(0, entry.rfind('\t')), "");
        ASSERT_EQ(target.kind, EntryTarget::Bbs) << entry;
        std::string u = BbsUrl(target.host), p = target.port;
        ASSERT_TRUE(CanonicalBbsAddress(u, p)) << entry;
        EXPECT_EQ(u, url) << entry;
        EXPECT_EQ(p, port) << entry;

        ExitLogEntry e{ExitLogEntry::Bbs, "site", url, port, ""};
        ExitLogEntry back;
        ASSERT_TRUE(ParseExitLogLine(ExitLogLine(e), back));
        std::string eu = back.address, ep = back.port;
        ASSERT_TRUE(CanonicalBbsAddress(eu, ep));
        EXPECT_EQ(eu, url);
        EXPECT_EQ(ep, port);
    }
}

// The shipped site list's "台湾" folder: the largest board over telnet, SSH and WebSocket, each
// opening in Big5 (or UTF-8 shown as Big5), the WebSocket one with the Origin its gateway checks
// and no subprotocol.
TEST(TransportAddress, ShippedTaiwanFolder)
{
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(VETRA_SOURCE_DIR "/data/seed/BBSList", kMiB, bytes));
    SiteEntry root;
    ParseTreeFile(bytes, root);
    const SiteEntry *taiwan = nullptr;
    for (const auto &c : root.children)
        if (c->isFolder() && c->text == "\xCC\xA8\xCD\xE5") taiwan = c.get(); // 台湾
    ASSERT_NE(taiwan, nullptr);
    struct Want {
        int kind;
        SiteCodePage page;
        std::string host, user;
        int port;
    } want[] = {
        {int(TransportKind::Telnet), SiteCodePage::Big5, "ptt.cc", "", 23},
        {int(TransportKind::Ssh), SiteCodePage::Big5, "ptt.cc", "bbs", 22},
        {int(TransportKind::Ssh), SiteCodePage::Utf8Big5, "ptt.cc", "bbsu", 22},
        {int(TransportKind::WebSocket), SiteCodePage::Big5, "ws.ptt.cc", "", 443},
    };
    ASSERT_EQ(taiwan->children.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const SiteEntry &e = *taiwan->children[i];
        EXPECT_NE(e.name().find("\xCE\xB4\xBE\xAD\xC8\xB7\xC8\xCF"), std::string::npos) << "marked 未经确认";
        EntryTarget t = ParseEntryLine(e.line(), "");
        ASSERT_EQ(t.kind, EntryTarget::Bbs) << e.text;
        std::string url = BbsUrl(t.host), port = t.port;
        ASSERT_TRUE(CanonicalBbsAddress(url, port)) << e.text;
        EXPECT_EQ(CodePageOfUrl(url), want[i].page) << e.text;
        BbsTransport way;
        if (want[i].kind == int(TransportKind::Telnet)) {
            EXPECT_FALSE(ParseBbsTransport(url, port, way));
            EXPECT_EQ(HostOfUrl(url), want[i].host);
            EXPECT_EQ(PortNumber(port), want[i].port);
            continue;
        }
        ASSERT_TRUE(ParseBbsTransport(url, port, way)) << e.text;
        EXPECT_EQ(way.kind, want[i].kind);
        EXPECT_EQ(way.host, want[i].host);
        EXPECT_EQ(way.user, want[i].user);
        EXPECT_EQ(way.port, want[i].port);
        if (way.kind == int(TransportKind::WebSocket)) {
            EXPECT_TRUE(way.secure);
            EXPECT_EQ(way.path, "/bbs");
            EXPECT_EQ(way.origin, "https://term.ptt.cc");
            EXPECT_EQ(way.subprotocol, "");
        }
    }
}

} // namespace
} // namespace vetra
