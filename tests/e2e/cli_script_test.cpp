// vetra-cli script end to end: the built program runs scripts, the shipped examples among them,
// against a small board this test runs on 127.0.0.1.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <fstream>

#include "TempDir.h"
#include "formats/AppConfig.h"
#include "formats/SiteFile.h"
#include "support/TestBoard.h"

namespace {

using vetra::test::TestBoard;

struct Result {
    int code = -1;
    QString out, err;
};

class CliScript : public ::testing::Test {
protected:
    // Runs vetra-cli script while this process serves the board; HOME is the test's folder, so
    // the script output folder is <folder>/Documents/Vetra.
    Result Run(const QStringList &args, const QByteArray &input = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(dir.path().string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(dir.file(".config")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VETRA_BINARY_DIR "/bin/vetra-cli"), QStringList{"script"} + args);
        EXPECT_TRUE(p.waitForStarted());
        p.write(input);
        p.closeWriteChannel();
        QElapsedTimer t;
        t.start();
        while (p.state() != QProcess::NotRunning && t.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            p.waitForFinished(10);
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // A site whose first two automatic replies, with empty triggers, hold the account and password.
    // With a program password the password reply is a protected one.
    QString Site(const std::string &account, const std::string &password, const std::string &output = "",
                 const std::string &programPassword = "")
    {
        vetra::AppConfig config;
        vetra::SiteSettings s;
        s.extras.scriptOutput = output;
        const std::string path = dir.file("site");
        const char marker = programPassword.empty() ? ' ' : '*';
        EXPECT_TRUE(vetra::saveSiteSettings(path, s,
                                            {{"", " " + account + "^M", 1, 0}, {"", marker + password + "^M", 1, 0}},
                                            config.defaultSite, programPassword));
        return QString::fromStdString(path);
    }

    QString Script(const std::string &source)
    {
        const std::string path = dir.file("test.js");
        std::ofstream(path, std::ios::binary) << source;
        return QString::fromStdString(path);
    }

    static QString Example(const char *name) { return QStringLiteral(VETRA_SOURCE_DIR "/data/dist/scripts/") + name; }
    QString Address() const { return "127.0.0.1:" + board.port(); }

    TempDir dir;
    TestBoard board;
};

TEST_F(CliScript, TheLoginExampleLogsInWithTheSiteReplies)
{
    Result r = Run({Example("login.js"), Address(), "--site", Site("tester", "s3cret"), "--seconds", "30"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(board.logins, 1);
    EXPECT_TRUE(r.err.contains("已登录")) << r.err.toStdString();
}

TEST_F(CliScript, AProtectedReplyOpensWithThePasswordFromStandardInput)
{
    const QString site = Site("tester", "s3cret", "", "pw");
    Result without = Run({Example("login.js"), Address(), "--site", site, "--seconds", "30"});
    EXPECT_EQ(without.code, 2);
    EXPECT_TRUE(without.err.contains("cannot be opened")) << without.err.toStdString();
    Result r = Run({Example("login.js"), Address(), "--site", site, "--seconds", "30", "--password-stdin"}, "pw\n");
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(board.logins, 1);
    EXPECT_FALSE(r.out.contains("s3cret") || r.err.contains("s3cret"));
}

TEST_F(CliScript, TheLoginExampleSaysWhenThePasswordIsWrong)
{
    Result r = Run({Example("login.js"), Address(), "--site", Site("tester", "wrong"), "--seconds", "30"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(board.badLogins, 1);
    EXPECT_TRUE(r.err.contains("login.js 第") && r.err.contains("帐号或密码不对")) << r.err.toStdString();
}

TEST_F(CliScript, TheCheckInExampleLogsInAndOut)
{
    Result r = Run({Example("checkin.js"), Address(), "--site", Site("tester", "s3cret"), "--seconds", "30"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(board.logins, 1);
    EXPECT_EQ(board.logouts, 1);
    EXPECT_TRUE(r.err.contains("签到完成")) << r.err.toStdString();
}

TEST_F(CliScript, TheArticleListExampleSavesEveryArticleOnce)
{
    Result r = Run({Example("articles.js"), Address(), "--site", Site("tester", "s3cret"), "--seconds", "60"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QFile saved(QString::fromStdString(dir.path().string()) + "/Documents/Vetra/Test-文章列表.txt");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QStringList lines = QString::fromUtf8(saved.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), TestBoard::kArticles);
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].contains(QString("第 %1 篇文章").arg(i + 1))) << lines[i].toStdString();
    EXPECT_TRUE(r.err.contains("已保存 25 篇")) << r.err.toStdString();
}

TEST_F(CliScript, TheSiteNamesItsOwnOutputFolder)
{
    const std::string own = dir.file("own folder");
    Result r = Run({Script("vetra.save('x.txt', 'kept');"), Address(), "--site", Site("a", "b", own)});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QFile saved(QString::fromStdString(own) + "/x.txt");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "kept");
    EXPECT_FALSE(QDir(QString::fromStdString(dir.path().string()) + "/Documents/Vetra").exists());
}

TEST_F(CliScript, ExitCodes)
{
    const struct {
        const char *name;
        const char *source;
        QStringList extra;
        int code;
        const char *says;
    } cases[] = {
        {"exit(code)", "vetra.waitFor('代号').then(() => vetra.exit(3));", {}, 3, ""},
        {"ends by itself", "vetra.log('hello ' + vetra.site.address);", {}, 0, ""},
        {"an error", "\nnull.x;", {}, 1, "test.js 第 2 行"},
        {"an interrupt", "while (true) {}", {}, 1, "1 秒"},
        {"--seconds ran out", "vetra.onScreen('never', () => {});", {"--seconds", "1"}, 124, "1 seconds"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Result r = Run(QStringList{Script(c.source), Address()} + c.extra);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
    }
    Result hello = Run({Script("vetra.log('hello ' + vetra.site.address);"), Address()});
    EXPECT_EQ(hello.out, "hello telnet://" + Address() + "\n");
}

TEST_F(CliScript, BadArgumentsAndHostsAreSaid)
{
    const QString script = Script("vetra.log(1);");
    const struct {
        QStringList args;
        int code;
        const char *says;
    } cases[] = {
        {{script}, 2, "needs a FILE and an ADDRESS"},
        {{script, Address(), "--seconds", "0"}, 2, "--seconds"},
        {{script, Address(), "--what"}, 2, "unknown option"},
        {{QString::fromStdString(dir.file("missing.js")), Address()}, 2, "无法读取脚本文件"},
        {{script, "127.0.0.1:1"}, 1, "cannot connect"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        Result r = Run(c.args);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

} // namespace
