// vetra-cli connect end to end: the built program against a host this test runs on 127.0.0.1.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

#include <fstream>

#include "TempDir.h"

namespace {

// Accepts one client, greets it and keeps what it sends; answers "login:" texts it is told to.
class Host {
public:
    explicit Host(QByteArray greeting) : greeting_(std::move(greeting))
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            client_ = server_.nextPendingConnection();
            QObject::connect(client_, &QTcpSocket::readyRead, [this] { received += client_->readAll(); });
            client_->write(greeting_);
        });
    }
    QString port() const { return QString::number(server_.serverPort()); }
    QByteArray received;

private:
    QTcpServer server_;
    QTcpSocket *client_ = nullptr;
    QByteArray greeting_;
};

struct Result {
    int code = -1;
    QByteArray out, err;
};

// Runs vetra-cli while this process keeps serving the host.
Result Connect(const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    p.start(QStringLiteral(VETRA_BINARY_DIR "/bin/vetra-cli"), QStringList{"connect"} + args);
    EXPECT_TRUE(p.waitForStarted());
    p.write(input);
    p.closeWriteChannel();
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        p.waitForFinished(10);
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

QJsonObject Json(const QByteArray &out)
{
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << out.toStdString();
    return doc.object();
}

QString Row(const QJsonObject &o, int row)
{
    return o["lines"].toArray()[o["screenTop"].toInt() + row].toObject()["chars"].toString();
}

// A per-site file: the default settings and one plain automatic reply.
std::string SiteWithReply(const TempDir &dir, const std::string &trigger, const std::string &reply)
{
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto stored = [&](const std::string &s) { return u32(uint32_t(s.size() + 1)) + s + '\0'; };
    std::string bytes = u32(1) + u32(1) + stored(trigger) + stored(" " + reply) + std::string("\1\0\0\0", 4);
    std::string path = dir.file("site");
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(CliConnect, TalksToTheHostAndPrintsStateScreenAndSentBytes)
{
    TempDir dir;
    // IAC DO TERMINAL-TYPE, IAC SB TERMINAL-TYPE SEND IAC SE, then text with a login prompt.
    const char greeting[] = "\xff\xfd\x18\xff\xfa\x18\x01\xff\xf0welcome login:";
    Host host(QByteArray(greeting, sizeof greeting - 1));
    Result r = Connect({"telnet://127.0.0.1:" + host.port(), "--seconds", "3", "--send", "hello^M", "--site",
                        QString::fromStdString(SiteWithReply(dir, "login:", "guest^M"))});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QJsonObject o = Json(r.out);
    EXPECT_EQ(o["state"].toInt(), 1);
    EXPECT_GE(o["secondsConnected"].toInt(), 1);
    EXPECT_TRUE(Row(o, 0).startsWith("welcome login:")) << Row(o, 0).toStdString();
    QString sent = o["sent"].toString();
    // The --send text goes out on connect, so it may come before or after the telnet replies;
    // the reply to the prompt can only follow them.
    const QString replies = "fffb18fffa18005654313030fff0";
    const QString guest = QByteArray("guest\r").toHex(), hello = QByteArray("hello\r").toHex();
    EXPECT_EQ(sent.count(replies), 1) << sent.toStdString();
    EXPECT_GT(sent.indexOf(guest), sent.indexOf(replies)) << sent.toStdString();
    EXPECT_EQ(sent.size(), replies.size() + guest.size() + hello.size()) << sent.toStdString();
    EXPECT_TRUE(sent.contains(hello)) << sent.toStdString();
    EXPECT_TRUE(host.received.contains("guest\r"));
    EXPECT_TRUE(host.received.contains("hello\r"));
}

TEST(CliConnect, TakesTheAddressFormsOfTheAddressBar)
{
    Host host(QByteArray("up"));
    const QString p = host.port();
    const QStringList forms[] = {
        {"telnet://127.0.0.1:" + p + "/"},
        {"bbs:127.0.0.1:" + p},
        {"TELNET:127.0.0.1 " + p},
        {"127.0.0.1", p},
    };
    for (const QStringList &form : forms) {
        Result r = Connect(form + QStringList{"--seconds", "1"});
        ASSERT_EQ(r.code, 0) << form.join(' ').toStdString() << r.err.toStdString();
        QJsonObject o = Json(r.out);
        EXPECT_EQ(o["state"].toInt(), 1) << form.join(' ').toStdString();
        EXPECT_TRUE(Row(o, 0).startsWith("up")) << form.join(' ').toStdString();
    }
}

// Nothing connected is a failure for a script: status 2 and one line saying so; the screen is
// still printed.
TEST(CliConnect, RefusedPortShowsTheFailureTextAndFails)
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    QString port = QString::number(probe.serverPort());
    probe.close();
    Result r = Connect({"127.0.0.1", port, "--seconds", "1", "--format", "text"});
    EXPECT_EQ(r.code, 2) << r.err.toStdString();
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("127.0.0.1:" + port.toUtf8())) << r.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(r.out).startsWith(QString::fromUtf8("连线失败!"))) << r.out.toStdString();
}

TEST(CliConnect, BadArgumentsFailWithOneLine)
{
    const QStringList cases[] = {
        {},
        {"telnet://127.0.0.1:99999"},
        {"127.0.0.1", "--format", "html"},
        {"127.0.0.1", "--seconds"},
        {"127.0.0.1", "--bogus"},
    };
    for (const QStringList &args : cases) {
        Result r = Connect(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
}

} // namespace
