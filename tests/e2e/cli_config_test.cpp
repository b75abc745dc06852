// vetra-cli config: the defaults file it writes and the JSON it shows, run as the built program.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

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

TEST(CliConfig, ShortFileShowsDefaultsForTheRest)
{
    TempDir dir;
    const std::string path = dir.file("Config");
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray head(30, '\0');
    head[0] = 1;    // allowMultipleInstances
    head[28] = 100; // historyLimit, cut after its first two bytes
    f.write(head);
    f.close();
    QJsonObject o = Show(path);
    EXPECT_EQ(o["allowMultipleInstances"].toBool(), true);
    EXPECT_EQ(o["confirmExit"].toBool(), false);
    EXPECT_EQ(o["historyLimit"].toInt(), 600);
    EXPECT_EQ(o["editorRows"].toInt(), 24);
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
