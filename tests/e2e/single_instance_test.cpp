// Two real starts of the program: the second hands its address to the first and ends at once,
// touching no file; the first opens the address (it connects to a loopback host of the test).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <filesystem>
#include <map>

#include "TempDir.h"

#include "WaitFor.h"
#include "support/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

using vetra::test::WaitFor;


// Every file under `dir` with its size and change time.
std::map<QString, std::pair<qint64, qint64>> Snapshot(const QString &dir)
{
    std::map<QString, std::pair<qint64, qint64>> out;
    QDirIterator it(dir, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        QFileInfo f = it.fileInfo();
        out[f.filePath()] = {f.size(), f.lastModified().toMSecsSinceEpoch()};
    }
    return out;
}

struct ProgramFolder {
    TempDir dir;
    fs::path run = dir.path() / "run";

    ProgramFolder()
    {
        MakeProgramFolder(dir.path());
        // The instance channel of these starts alone, so no other running program answers.
        fs::create_directories(run);
        fs::permissions(run, fs::perms::owner_all, fs::perm_options::replace);
    }
    void prepare(QProcess &p) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", QString::fromStdString(dir.path().string()));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(run.string()));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.setProgram(QString::fromStdString((dir.path() / "vetra").string()));
    }
    bool listening() const
    {
        return !QDir(QString::fromStdString((run / "vetra").string())).entryList({"*.sock"}, QDir::System).isEmpty();
    }
};

void Stop(QProcess &p)
{
    if (p.state() == QProcess::NotRunning) return;
    p.kill();
    p.waitForFinished(10000);
}

} // namespace

TEST(SingleInstance, ASecondStartHandsItsAddressToTheFirstAndEnds)
{
    ProgramFolder folder;
    QTcpServer host;
    ASSERT_TRUE(host.listen(QHostAddress("127.0.0.1"), 0));
    int connections = 0;
    QObject::connect(&host, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *s = host.nextPendingConnection()) {
            ++connections;
            s->write("hello\r\n");
        }
    });

    QProcess first;
    folder.prepare(first);
    first.start();
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(WaitFor([&] { return folder.listening(); })) << "the first start never listened";
    EXPECT_EQ(connections, 0);

    const QString root = QString::fromStdString(folder.dir.path().string());
    for (const QString &address : {QString("telnet://127.0.0.1:%1").arg(host.serverPort()), QString()}) {
        auto before = Snapshot(root);
        QProcess second;
        folder.prepare(second);
        second.setArguments(address.isEmpty() ? QStringList{} : QStringList{address});
        second.start();
        ASSERT_TRUE(second.waitForStarted());
        bool ended = WaitFor([&] {
            return second.state() == QProcess::NotRunning;
        });
        if (!ended) Stop(second);
        ASSERT_TRUE(ended) << "the second start kept running: " << address.toStdString();
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_TRUE(Snapshot(root) == before) << "the second start touched files: " << address.toStdString();
    }
    EXPECT_TRUE(WaitFor([&] { return connections == 1; })) << "the first start did not open the handed address";
    EXPECT_EQ(first.state(), QProcess::Running);
    Stop(first);
}
