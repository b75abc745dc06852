// The address book's commands in the real program under Xvfb, driven through the menus with the
// keyboard as a user would: the browser favorites import (32908) and export (32916) against the
// shared favorites folder, and the older version's import (32907) from a folder whose "Config" ends
// early, whose favorite then opens from the rebuilt BBS favorites menu on a loopback host.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "WaitFor.h"
#include "XvfbServer.h"
#include "support/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

using vetra::test::WaitFor;

const QString kBin = QStringLiteral(VETRA_BINARY_DIR "/bin/");

std::string Read(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path &file, const std::string &bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string Int(int32_t v)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = char((uint32_t(v) >> (8 * i)) & 0xFF);
    return out;
}

// The older version's "Config" up to its editor width, cut two bytes into the item after it.
std::string TruncatedOlderConfig()
{
    std::string font = Int(-16) + Int(0) + Int(0) + Int(0) + Int(400) + std::string("\0\0\0\x86\x03\x02\x01\x31", 8);
    font += std::string("Monospace") + std::string(32 - 9, '\0');
    std::string palette;
    for (uint32_t c : {0x000000u, 0x000080u, 0x008000u, 0x008080u, 0x800000u, 0x800080u, 0x808000u, 0xC0C0C0u, 0x808080u,
                       0x0000FFu, 0x00FF00u, 0x00FFFFu, 0xFF0000u, 0xFF00FFu, 0xFFFF00u, 0xFFFFFFu})
        palette += Int(int32_t(c));
    std::string bytes = font + palette + Int(0xFF0000) + Int(0xFF0000) + Int(0xFF0000);
    bytes += Int(10) + Int(20) + Int(810) + Int(620) + Int(1) + Int(0); // placement, show state, not full screen
    bytes += Int(5000) + Int(0x184) + Int(0x11E) + Int(123);            // scrollback, columns, rows, editor columns
    return bytes + std::string("\x30\x00", 2);                         // editor rows, cut short
}


} // namespace

TEST(AddressBookCommands, ImportExportAndTheOlderVersionThroughTheToolsMenu)
{
    vetra::test::XvfbServer x;
    if (!x.start(440)) GTEST_SKIP() << "needs Xvfb and xdotool";
    TempDir dir;
    MakeProgramFolder(dir.path());
    const fs::path shared = dir.path() / "Favorites", data = dir.path() / "Config", old = dir.path() / "old";
    Write(shared / "News.url", "[InternetShortcut]\r\nURL=http://127.0.0.1:9/news\r\n");
    Write(shared / "Tech" / "Deep.url", "[InternetShortcut]\r\nURL=http://127.0.0.1:9/deep\r\n");
    QTcpServer host;
    ASSERT_TRUE(host.listen(QHostAddress("127.0.0.1"), 0));
    int connections = 0;
    QObject::connect(&host, &QTcpServer::newConnection, [&] {
        ++connections;
        host.nextPendingConnection()->write("Welcome\r\n");
    });
    Write(old / "favorites.dat", "Loopback\t127.0.0.1\t" + std::to_string(host.serverPort()) + "\r\n\r\nno tab here\r\n");
    Write(old / "Config", TruncatedOlderConfig());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", x.display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("HOME", QString::fromStdString(dir.path().string()));
    fs::create_directories(dir.path() / "run");
    fs::permissions(dir.path() / "run", fs::perms::owner_all, fs::perm_options::replace);
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString((dir.path() / "run").string()));
    QProcess vetra;
    vetra.setProcessEnvironment(env);
    vetra.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    vetra.start(QString::fromStdString((dir.path() / "vetra").string()), {});
    ASSERT_TRUE(vetra.waitForStarted());
    const QString main = x.xdotool({"search", "--sync", "--class", "VetraC"}).section('\n', 0, 0);
    ASSERT_FALSE(main.isEmpty());
    // The first start shows the site list; closing it leaves the menus to the test.
    const QString list = x.window("站点列表");
    ASSERT_FALSE(list.isEmpty()) << "the first start did not open the site list";
    x.keys(list, {"Escape"});
    ASSERT_TRUE(x.gone("站点列表"));

    // 32908: asked, then told; "WebFavorites" holds the folder in its listing order.
    x.keys(main, {"alt+t", "f"});
    QString box = x.window("导入 .url 快捷方式文件夹");
    ASSERT_FALSE(box.isEmpty()) << "no import question";
    x.keys(box, {"Return"});
    box = x.window("完成");
    ASSERT_FALSE(box.isEmpty()) << "no import report";
    x.keys(box, {"Return"});
    ASSERT_TRUE(x.gone("完成"));
    std::string expected;
    for (const fs::directory_entry &e : fs::directory_iterator(shared))
        expected += e.is_directory() ? "dTech\r\nwDeep\thttp://127.0.0.1:9/deep\r\n\r\n" : "wNews\thttp://127.0.0.1:9/news\r\n";
    EXPECT_EQ(Read(data / "WebFavorites"), expected + "\r\n");

    // 32916 from the shared menu read at the start: what is missing comes back byte for byte, an
    // existing shortcut is left as it is.
    fs::remove_all(shared / "Tech");
    Write(shared / "News.url", "KEEP");
    x.keys(main, {"alt+t", "e"});
    box = x.window("完成");
    ASSERT_FALSE(box.isEmpty()) << "no export report";
    x.keys(box, {"Return"});
    ASSERT_TRUE(x.gone("完成"));
    EXPECT_EQ(Read(shared / "Tech" / "Deep.url"), "[InternetShortcut]\r\nURL=http://127.0.0.1:9/deep");
    EXPECT_EQ(Read(shared / "News.url"), "KEEP");

    // 32907: the folder chooser takes the typed folder; the older favorite joins the BBS favorites,
    // whose rebuilt menu opens it with its access letter.
    x.keys(main, {"alt+t", "m"});
    const QString chooser = x.window("请选择Vetra 2003设置数值所在文件夹");
    ASSERT_FALSE(chooser.isEmpty()) << "no folder chooser";
    x.xdotool({"windowfocus", "--sync", chooser});
    x.xdotool({"type", "--delay", "10", QString::fromStdString(old.string())});
    x.xdotool({"key", "Return"});
    ASSERT_TRUE(x.gone("请选择Vetra 2003设置数值所在文件夹"));
    // The report names the backup of the settings the import replaced.
    box = x.window("导入旧版设置");
    ASSERT_FALSE(box.isEmpty()) << "no import report";
    EXPECT_TRUE(fs::is_regular_file(data / "Config.before-import"));
    x.keys(box, {"Return"});
    ASSERT_TRUE(x.gone("导入旧版设置"));
    const std::string favorites = "sLoopback\t127.0.0.1:" + std::to_string(host.serverPort()) + "\r\n\r\n";
    EXPECT_TRUE(WaitFor([&] { return Read(data / "BBSFavorites") == favorites; })) << Read(data / "BBSFavorites");
    x.keys(main, {"alt+b", "l"});
    EXPECT_TRUE(WaitFor([&] { return connections == 1; })) << "the imported favorite did not open";

    // Exit through the menu; with a tab open the question comes.
    x.keys(main, {"alt+f", "x"});
    const QString question = x.window("确认");
    ASSERT_FALSE(question.isEmpty()) << "no exit question";
    x.keys(question, {"Return"});
    ASSERT_TRUE(vetra.waitForFinished(20000));
    EXPECT_EQ(vetra.exitCode(), 0);

    // The older values up to where the file ends, the defaults after it.
    QProcess show;
    show.start(kBin + "vetra-cli", {"config", "show", QString::fromStdString((data / "Config").string())});
    show.waitForFinished(30000);
    const QJsonObject config = QJsonDocument::fromJson(show.readAllStandardOutput()).object();
    EXPECT_EQ(config["editorColumns"].toInt(), 123);
    EXPECT_EQ(config["editorRows"].toInt(), 24);
    EXPECT_EQ(config["defaultSite"].toObject()["columns"].toInt(), 0x84); // only the lowest byte counts
    EXPECT_EQ(config["defaultSite"].toObject()["rows"].toInt(), 30);
    EXPECT_EQ(config["defaultSite"].toObject()["scrollbackLines"].toInt(), 5000);
    EXPECT_EQ(config["termFont"].toObject()["faceName"].toString(), "Monospace");
}
