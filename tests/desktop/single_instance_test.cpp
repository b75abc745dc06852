// The single-instance hand-over between two real processes: this test program starts itself a
// second time as the "second start", which asks the running instances of this process.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstdio>

#include "support/TempDir.h"
#include "desktop/SingleInstance.h"

using namespace vetra;

namespace {

constexpr int kHanded = 10, kNotHanded = 11;
constexpr const char *kChildFolder = "VETRA_INSTANCE_CHILD";
constexpr const char *kChildAddress = "VETRA_INSTANCE_ADDRESS"; // hex, so any bytes pass

struct Instance {
    bool allowsMore = false;
    bool locked = false;
    uid_t uid = ::getuid();
};

struct Running {
    std::unique_ptr<InstanceServer> server;
    std::vector<std::string> received;
};

// Runs the second start and keeps this process's event loop going so the servers answer.
int SecondStart(const QString &folder, const std::string &address)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildFolder, folder);
    env.insert(kChildAddress, QString::fromLatin1(QByteArray::fromStdString(address).toHex()));
    child.setProcessEnvironment(env);
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit); // a hung child fails the test, not the run
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SecondStart.Run"});
    loop.exec();
    QCoreApplication::processEvents(); // a hand-over is delivered from the event loop
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    SingleInstanceTest() : folder(QString::fromStdString(dir.file("run"))) {}

    Running &start(const Instance &i, const QString &name)
    {
        auto r = std::make_unique<Running>();
        r->server = std::make_unique<InstanceServer>(folder, name, i.uid);
        r->server->allowsMoreInstances = [i] { return i.allowsMore; };
        r->server->locked = [i] { return i.locked; };
        Running *raw = r.get();
        r->server->handOver = [raw](const std::string &a) { raw->received.push_back(a); };
        EXPECT_TRUE(r->server->listen());
        running.push_back(std::move(r));
        return *running.back();
    }

    TempDir dir;
    QString folder;
    std::vector<std::unique_ptr<Running>> running;
};

} // namespace

// The body of the second process; skipped in an ordinary run.
TEST(SecondStart, Run)
{
    QByteArray folder = qgetenv(kChildFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "runs only as the second start";
    std::string address = QByteArray::fromHex(qgetenv(kChildAddress)).toStdString();
    std::exit(HandOverToRunningInstance(address, QString::fromLocal8Bit(folder)) ? kHanded : kNotHanded);
}

TEST_F(SingleInstanceTest, TheFirstInstanceThatIsNeitherLockedNorOpenToMoreTakesTheCommandLine)
{
    struct Case {
        const char *what;
        Instance instance;
        std::string address;
        bool handed;
    };
    const Case cases[] = {
        {"an address", {}, "telnet://bbs.a.org", true},
        {"an empty command line only brings it to the front", {}, "", true},
        {"program code page bytes pass whole", {}, "bbs:\xcb\xae\xc4\xbe 23", true},
        {"allows more instances", {true, false}, "telnet://b.org", false},
        {"locked", {false, true}, "telnet://b.org", false},
        {"another user's instance", {false, false, ::getuid() + 1}, "telnet://b.org", false},
    };
    for (const Case &c : cases) {
        running.clear();
        Running &r = start(c.instance, "1");
        EXPECT_EQ(SecondStart(folder, c.address), c.handed ? kHanded : kNotHanded) << c.what;
        std::vector<std::string> expected;
        if (c.handed) expected.push_back(c.address);
        EXPECT_EQ(r.received, expected) << c.what;
    }
}

TEST_F(SingleInstanceTest, SkippedInstancesLeaveTheChoiceToTheNextOne)
{
    Running &locked = start({false, true}, "1");
    Running &open = start({true, false}, "2");
    Running &plain = start({}, "3");
    EXPECT_EQ(SecondStart(folder, "telnet://c.org:3000"), kHanded);
    EXPECT_TRUE(locked.received.empty());
    EXPECT_TRUE(open.received.empty());
    EXPECT_EQ(plain.received, std::vector<std::string>{"telnet://c.org:3000"});
}

TEST_F(SingleInstanceTest, ASecondStartWithoutInstancesTouchesNoFile)
{
    // No folder yet: it is not created by the second start.
    EXPECT_EQ(SecondStart(folder, "telnet://a.org"), kNotHanded);
    EXPECT_FALSE(QDir(folder).exists());

    // A folder others may enter is not trusted, and an instance refuses to listen in it.
    ASSERT_TRUE(QDir().mkpath(folder));
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    InstanceServer server(folder, "1");
    EXPECT_FALSE(server.listen());
    EXPECT_EQ(SecondStart(folder, "telnet://a.org"), kNotHanded);

    // A socket file left by an instance that ended is not an instance, and the second start leaves
    // it; the next instance that listens clears it away.
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    const QString stale = folder + "/999999999.sock";
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", QFile::encodeName(stale).constData());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ::close(fd);
    EXPECT_EQ(SecondStart(folder, "telnet://a.org"), kNotHanded);
    EXPECT_EQ(QDir(folder).entryList(QDir::System | QDir::NoDotAndDotDot), QStringList{"999999999.sock"});
    InstanceServer next(folder, "2");
    ASSERT_TRUE(next.listen());
    EXPECT_EQ(QDir(folder).entryList(QDir::System | QDir::NoDotAndDotDot), QStringList{"2.sock"});
}

// A program of before, whose instance listened through Qt's local sockets at the same path with
// the same messages, still takes a new start's command line.
TEST_F(SingleInstanceTest, AnOlderInstanceOnQtLocalSocketsStillTakesTheCommandLine)
{
    ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0700), 0);
    QLocalServer older;
    older.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(older.listen(folder + "/1.sock"));
    std::string received;
    QObject::connect(&older, &QLocalServer::newConnection, [&] {
        QLocalSocket *peer = older.nextPendingConnection();
        QObject::connect(peer, &QLocalSocket::readyRead, [&, peer] {
            QByteArray pending = peer->property("pending").toByteArray() + peer->readAll();
            while (!pending.isEmpty() && pending[0] != 'O') {
                peer->putChar(0); // allows no more instances, not locked
                pending.remove(0, 1);
            }
            if (pending.size() >= 5 && pending.size() >= 5 + int(uchar(pending[1]))) {
                received = pending.mid(5, int(uchar(pending[1])) - 1).toStdString();
                peer->putChar(1);
                pending.clear();
            }
            peer->setProperty("pending", pending);
        });
    });
    EXPECT_EQ(SecondStart(folder, "telnet://old.org"), kHanded);
    EXPECT_EQ(received, "telnet://old.org");
}

TEST_F(SingleInstanceTest, ALockedInstanceRefusesAHandOverEvenWhenNotAsked)
{
    Running &r = start({false, true}, "1");
    QLocalSocket socket;
    socket.connectToServer(r.server->socketPath());
    ASSERT_TRUE(socket.waitForConnected(5000));
    QByteArray request("O\x02\0\0\0x\0", 7);
    socket.write(request);
    socket.flush();
    QEventLoop loop;
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(socket.bytesAvailable(), 1);
    char answer = 9;
    socket.getChar(&answer);
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(r.received.empty());
}

// Someone else's folder, or one open to others, where the fallback under /tmp would go: said so on
// standard error, and the instances meet in a private folder of their own instead.
TEST(FallbackInstanceFolder, PassesOverFoldersOthersCanReach)
{
    TempDir dir;
    const QString base = QString::fromStdString(dir.file("vetra-1000"));
    EXPECT_EQ(FallbackInstanceFolder(base, ::getuid()), base) << "missing: made private at listen";
    ASSERT_EQ(::mkdir(QFile::encodeName(base).constData(), 0777), 0);
    ::chmod(QFile::encodeName(base).constData(), 0777);
    ::symlink("/tmp", QFile::encodeName(base + ".2").constData());
    testing::internal::CaptureStderr();
    const QString own = FallbackInstanceFolder(base, ::getuid());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(own, base + ".3");
    EXPECT_NE(said.find("open to other users"), std::string::npos) << said;
    EXPECT_NE(said.find("not a folder"), std::string::npos) << said;

    InstanceServer server(own, "1");
    ASSERT_TRUE(server.listen());
    EXPECT_TRUE(IsPrivateFolder(own, ::getuid()));
    EXPECT_EQ(FallbackInstanceFolder(base, ::getuid()), own) << "a second start finds the same folder";

    // Owned by another user, even with a private mode.
    ::chmod(QFile::encodeName(base).constData(), 0700);
    uid_t other = ::getuid() == 0 ? 65534 : ::getuid();
    if (other == ::getuid()) GTEST_SKIP() << "only root can give a folder to another user";
    ASSERT_EQ(::chown(QFile::encodeName(base).constData(), other, other), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(FallbackInstanceFolder(base, ::getuid()), own);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("owned by another user"), std::string::npos);
}
