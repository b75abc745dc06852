#include "support/ConnFixture.h"

#include "core/AppPaths.h"
#include "core/CodeConverter.h"
#include "formats/SiteFile.h"
#include "support/LoopbackHost.h"

namespace vetra::test {

void ConnFixture::SetUp()
{
    // The shipped program folder's key maps and conversion tables.
    std::string program = std::string(VETRA_SOURCE_DIR) + "/data/dist/";
    SetAppPaths({program, dir.path().string() + "/"});
    TheCodeConverter().SetConvFolder(program + "Conv/");
    Alerts() = {};
}

void ConnFixture::TearDown()
{
    while (!Connections().empty()) Connections().front()->Destroy();
    Alerts() = {};
}

std::string ConnFixture::SiteFile(const SiteSettings &s, const AutoReplyList &replies)
{
    std::string path = dir.file("site" + std::to_string(++siteFiles));
    EXPECT_TRUE(saveSiteSettings(path, s, replies, config.defaultSite, config.appPassword));
    return path;
}

TelnetConn *ConnFixture::Open(const std::string &host, const std::string &port, const std::string &settingsPath,
                              const std::string &name)
{
    return OpenConnection(context, "telnet://" + host, name, port, settingsPath);
}

TelnetConn *ConnFixture::OpenConnected(const std::string &host, const std::string &port, const std::string &settingsPath)
{
    TelnetConn *conn = Open(host, port, settingsPath);
    EXPECT_NE(conn, nullptr);
    if (conn) { EXPECT_TRUE(WaitFor([&] { return conn->state == kStateConnected; })); }
    return conn;
}

std::string ConnFixture::Row(const TelnetConn &conn, int row)
{
    const TermLine *line = conn.screen.line(conn.screen.screenTop + row);
    return line ? std::string(reinterpret_cast<const char *>(line->chars()), size_t(line->cols())) : std::string();
}

void ConnFixture::Ticks(TelnetConn &conn, int n)
{
    for (int i = 0; i < n; ++i) conn.Tick();
}

} // namespace vetra::test
