// vetra-cli config: the defaults file it writes and the JSON it shows, run as the built program.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <filesystem>

#include "TempDir.h"

namespace {

struct CliRun {
    int code = -1;
    QByteArray out, err;
};

CliRun Cli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(VETRA_BINARY_DIR "/bin/vetra-cli"), args);
    EXPECT_TRUE(p.waitForStarted());
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

QJsonObject Show(const std::string &path)
{
    CliRun r = Cli({"config", "show", QString::fromStdString(path)});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    QJsonParseError error;
    QJsonObject o = QJsonDocument::fromJson(r.out, &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    return o;
}

} // namespace

TEST(CliConfig, DefaultsThenShow)
{
    TempDir dir;
    const std::string path = dir.file("Config");
    CliRun made = Cli({"config", "defaults", QString::fromStdString(path)});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // general block, site block, its three strings, three strings, toolbar order, eight link
    // handlers (2 + 142), web bar order, web block
    EXPECT_EQ(f.size(), 336 + 48 + 29 + 24 + 27 + 144 + 9 + 8);

    QJsonObject o = Show(path);
    EXPECT_EQ(o["historyLimit"].toInt(), 600);
    EXPECT_EQ(o["confirmExit"].toBool(), true);
    EXPECT_EQ(o["mainWindowPlacement"].toObject()["right"].toInt(), 690);
    EXPECT_EQ(o["bandLayout"].toArray().size(), 5);
    EXPECT_EQ(o["palette"].toArray()[9].toInt(), 0x0000FF);
    EXPECT_EQ(o["termFont"].toObject()["faceName"].toString(), QStringLiteral("宋体"));
    EXPECT_EQ(o["siteListSelection"].toString(), QStringLiteral("BBS收藏夹"));
    EXPECT_EQ(o["toolbarOrder"].toArray().size(), 23);
    EXPECT_EQ(o["linkHandlers"].toArray()[7].toObject()["scheme"].toString(), "@");
    EXPECT_EQ(o["wrapFavoritesMenu"].toBool(), true);
    QJsonObject site = o["defaultSite"].toObject();
    EXPECT_EQ(site["keyMapName"].toString(), "Default");
    EXPECT_EQ(site["escReplacement"].toString(), QString(QChar(0x15)));
    EXPECT_EQ(site["idleString"].toString(), "^[OA^[OB");
    EXPECT_EQ(site["columns"].toInt(), 80);
    EXPECT_FALSE(o.contains("appPassword"));
}

// Showing defaults for what a file lacks would pass a folder, an empty file or another file off as
// settings: anything that is not exactly one whole "Config" is refused with one line.
TEST(CliConfig, FilesThatAreNotAConfigAreRefused)
{
    TempDir dir;
    auto put = [&](const char *name, const QByteArray &bytes) {
        QFile f(QString::fromStdString(dir.file(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.file(name);
    };
    CliRun made = Cli({"config", "defaults", QString::fromStdString(dir.file("Config"))});
    ASSERT_EQ(made.code, 0);
    QFile whole(QString::fromStdString(dir.file("Config")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray config = whole.readAll();
    QByteArray random(4096, '\0');
    for (int i = 0; i < random.size(); ++i) random[i] = char((i * 2654435761u) >> 13);
    // A per-site file: "own settings" flag, the 48-byte record, three strings, no auto-replies.
    QByteArray site = QByteArray(4, '\0') + config.mid(336, 48 + 29) + QByteArray(2, '\0');
    std::filesystem::create_directory(dir.file("folder"));
    std::filesystem::create_symlink("/dev/zero", dir.file("zero"));
    const std::string cases[] = {
        put("empty", {}),
        put("short", config.left(30)),
        put("cut", config.left(config.size() - 1)),
        put("longer", config + '\0'),
        put("random", random),
        put("site", site),
        dir.file("folder"),
        dir.file("zero"),
    };
    for (const std::string &path : cases) {
        CliRun r = Cli({"config", "show", QString::fromStdString(path)});
        EXPECT_EQ(r.code, 2) << path;
        EXPECT_TRUE(r.out.isEmpty()) << path << ": " << r.out.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << path << ": " << r.err.toStdString();
    }
    EXPECT_EQ(Cli({"config", "show", QString::fromStdString(dir.file("Config"))}).code, 0);
}

TEST(CliConfig, BadArgumentsAndFiles)
{
    TempDir dir;
    const QStringList cases[] = {
        {"config"},
        {"config", "show"},
        {"config", "show", QString::fromStdString(dir.file("missing"))},
        {"config", "defaults", QString::fromStdString(dir.file("no/such/folder/Config"))},
        {"config", "frobnicate", "x"},
    };
    for (const QStringList &args : cases) {
        CliRun r = Cli(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}
