// Picture previews of image links against a small HTTP server on 127.0.0.1 that the test runs:
// slow answers never hold the UI thread, leaving cancels, redirects elsewhere, oversized and
// broken pictures are refused and said so in the window.
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "view/ImagePreview.h"

namespace vetra {
namespace {

// The buffer writes straight into `bytes`, so `bytes` holds the whole PNG file once save()
// returns. A single flat colour compresses very well, so even a picture of many pixels makes a
// short body.
QByteArray Png(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Answers GET requests by path: headers, then the body in pieces of `piece` bytes every `everyMs`.
class SlowServer : public QObject {
public:
    struct Answer {
        QByteArray head; // status line and headers, without the blank line
        QByteArray body;
        int piece = 1 << 20;
        int everyMs = 0;
    };
    // Looked up when a request arrives, so a test may fill it after the server is already
    // listening.
    std::map<QByteArray, Answer> answers;
    int requests = 0;
    // Counts connections that ended while pieces of the body were still due; an answer sent to its
    // end does not count.
    int closedByClient = 0;

    SlowServer()
    {
        // No port is given, so the system picks a free one; Url() reads it back.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is drained.
            while (QTcpSocket *s = server_.nextPendingConnection()) {
                // Shared by the two handlers below and freed when the socket disconnects.
                auto *buffer = new QByteArray;
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
                    *buffer += s->readAll();
                    // A request may arrive in several reads; nothing is answered until the blank
                    // line that ends its headers is in.
                    if (!buffer->contains("\r\n\r\n")) return;
                    ++requests;
                    // "GET /p.png HTTP/1.1" split at spaces gives "/p.png" at index 1.
                    const QByteArray path = buffer->split(' ').value(1);
                    // Checking count() first keeps operator[] from adding an empty answer for an
                    // unknown path, which gets a 404 instead.
                    Serve(s, answers.count(path) ? answers[path] : Answer{"HTTP/1.1 404 Not Found\r\nContent-Length: 0", {}});
                });
                QObject::connect(s, &QTcpSocket::disconnected, this, [this, s, buffer] {
                    if (s->property("sending").toBool()) ++closedByClient;
                    delete buffer;
                    s->deleteLater();
                });
            }
        });
    }
    std::string Url(const char *path) const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path; }

private:
    void Serve(QTcpSocket *s, const Answer &a)
    {
        // Closing after each answer lets a body without Content-Length end where the connection
        // does.
        s->write(a.head + "\r\nConnection: close\r\n\r\n");
        s->setProperty("sending", true);
        auto sent = std::make_shared<int>(0);
        auto step = std::make_shared<std::function<void()>>();
        // Becomes null once the socket is deleted, so a timer that fires after the client has gone
        // finds nothing to write to.
        QPointer<QTcpSocket> guard(s);
        // The next piece's timer holds the step; the step itself only looks itself up, so an
        // answer that ends (or whose client went) frees it.
        std::weak_ptr<std::function<void()>> self = step;
        *step = [this, guard, a, sent, self] {
            if (!guard) return;
            // mid() cuts the last piece short: a body of 2500 bytes in pieces of 1000 goes out as
            // 1000, 1000 and 500. An empty body gives an empty chunk and finishes in the first
            // step.
            const QByteArray chunk = a.body.mid(*sent, a.piece);
            *sent += int(chunk.size());
            guard->write(chunk);
            if (*sent >= a.body.size()) {
                // Cleared before disconnecting, so that the disconnected handler does not take the
                // server's own close for a client that left. disconnectFromHost() still sends what
                // is queued.
                guard->setProperty("sending", false);
                guard->disconnectFromHost();
                return;
            }
            if (auto next = self.lock()) QTimer::singleShot(a.everyMs, this, [next] { (*next)(); });
        };
        (*step)();
    }
    QTcpServer server_;
};

class ImagePreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner.resize(200, 100);
        preview = std::make_unique<ImagePreview>(&owner);
        // Short, to keep the tests quick; a test about the delay itself sets its own.
        preview->delayMs = 50;
    }
    // Polls while running the event loop, which the server needs too because it lives in the same
    // thread. A state that comes and goes between two polls can be missed, so wait for one that
    // lasts.
    bool WaitFor(ImagePreview::State s, int ms = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (preview->state() != s && clock.elapsed() < ms) QTest::qWait(5);
        return preview->state() == s;
    }
    // With `length` false the client is not told the size and can only count what arrives.
    static SlowServer::Answer Ok(const QByteArray &body, int piece = 1 << 20, int everyMs = 0, bool length = true)
    {
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: image/png";
        if (length) head += "\r\nContent-Length: " + QByteArray::number(body.size());
        return {head, body, piece, everyMs};
    }

    QWidget owner;
    SlowServer server;
    // Declared last, so it is destroyed first, while the server and the owner widget still exist.
    std::unique_ptr<ImagePreview> preview;
};

TEST_F(ImagePreviewTest, ASlowServerNeverHoldsTheUiThread)
{
    // A picture large to decode (3000 x 3000) but small to send, dribbled over about a second.
    const QByteArray png = Png(3000, 3000);
    // About 20 pieces, 50 ms apart. The lower bound of 1 matters: a piece of 0 bytes would never
    // advance the answer.
    server.answers["/slow.png"] = Ok(png, std::max(1, int(png.size() / 20)), 50);
    int ticks = 0;
    qint64 longest = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // restart() returns the time since the last tick and begins the next gap, so a blocked
        // thread shows up as one long gap.
        longest = std::max(longest, sinceTick.restart());
        ++ticks;
    });
    sinceTick.start();
    ticker.start(10);
    preview->Hover(server.Url("/slow.png"), QPoint(50, 50));
    EXPECT_EQ(preview->state(), ImagePreview::State::Waiting);
    ASSERT_TRUE(WaitFor(ImagePreview::State::Shown));
    ticker.stop();
    // The event loop kept turning all along (a generous bound: the machine is shared).
    EXPECT_GT(ticks, 40);
    EXPECT_LT(longest, 500);
    auto *label = qobject_cast<QLabel *>(preview->window());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_LE(label->pixmap().width(), ImagePreview::kMaxSide);
    // The picture is square and larger than the limit, so scaling must bring its height to exactly
    // kMaxSide.
    EXPECT_EQ(label->pixmap().height(), ImagePreview::kMaxSide);
    EXPECT_EQ(preview->message(), QString());
}

TEST_F(ImagePreviewTest, WaitsBeforeAskingAndLeavingCancels)
{
    const QByteArray png = Png(100, 100);
    // The padding after the PNG keeps the transfer running long enough to leave in the middle of
    // it.
    server.answers["/p.png"] = Ok(png + QByteArray(200000, 0), 1000, 50); // about ten seconds
    preview->delayMs = 300;
    preview->Hover(server.Url("/p.png"), QPoint(10, 10));
    QTest::qWait(100);
    EXPECT_EQ(server.requests, 0); // resting less than the delay asks nothing
    preview->Leave();
    // Longer than the 300 ms delay, so a timer that survived Leave() would have fired by now.
    QTest::qWait(400);
    EXPECT_EQ(server.requests, 0);

    preview->Hover(server.Url("/p.png"), QPoint(10, 10));
    ASSERT_TRUE(WaitFor(ImagePreview::State::Loading));
    // Loading can begin before the server has read the request. Leaving only after it is counted
    // makes sure there is an answer to break off.
    QElapsedTimer clock;
    clock.start();
    while (server.requests == 0 && clock.elapsed() < 5000) QTest::qWait(5);
    preview->Leave();
    EXPECT_EQ(preview->state(), ImagePreview::State::Idle);
    EXPECT_FALSE(preview->window()->isVisible());
    // The server learns of the closed connection through the event loop, so this too has to be
    // polled.
    clock.restart();
    while (server.closedByClient == 0 && clock.elapsed() < 5000) QTest::qWait(5);
    EXPECT_EQ(server.closedByClient, 1); // the fetch was dropped, not read to its end
}

TEST_F(ImagePreviewTest, RefusalsAreSaidInTheWindow)
{
    const QByteArray png = Png(50, 50);
    server.answers["/ok.png"] = Ok(png);
    server.answers["/to-file.png"] = {"HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0", {}};
    server.answers["/to-ok.png"] = {"HTTP/1.1 302 Found\r\nLocation: /ok.png\r\nContent-Length: 0", {}};
    // Announces 20 MiB but sends 1000 bytes, so the refusal has to come from the header.
    server.answers["/huge.png"] = {"HTTP/1.1 200 OK\r\nContent-Length: 20971520", QByteArray(1000, 'x')};
    // Goes past the limit without announcing a length, so the refusal has to come from counting
    // received bytes.
    server.answers["/endless.png"] = Ok(QByteArray(ImagePreview::kMaxBytes + 300000, 'x'), 1 << 20, 1, false);
    server.answers["/junk.png"] = Ok(QByteArray("this is no picture"));
    struct Case {
        const char *path;
        ImagePreview::State state;
        const char *says; // part of the window's text
    };
    for (const Case &c : std::vector<Case>{{"/to-ok.png", ImagePreview::State::Shown, ""},
                                           {"/to-file.png", ImagePreview::State::Failed, "不允许"},
                                           {"/huge.png", ImagePreview::State::Failed, "10 MB"},
                                           {"/endless.png", ImagePreview::State::Failed, "10 MB"},
                                           {"/junk.png", ImagePreview::State::Failed, "无法识别"},
                                           {"/missing.png", ImagePreview::State::Failed, "无法载入图片"}}) {
        preview->Hover(server.Url(c.path), QPoint(10, 10));
        QElapsedTimer clock;
        clock.start();
        // Waits for the end of the passing states rather than for the expected one, so a wrong
        // outcome is reported at once with its message instead of after the full timeout.
        while ((preview->state() == ImagePreview::State::Waiting || preview->state() == ImagePreview::State::Loading ||
                preview->state() == ImagePreview::State::Decoding) && clock.elapsed() < 10000)
            QTest::qWait(5);
        EXPECT_EQ(int(preview->state()), int(c.state)) << c.path << " " << preview->message().toStdString();
        EXPECT_TRUE(preview->message().contains(QString::fromUtf8(c.says))) << c.path << " " << preview->message().toStdString();
        EXPECT_TRUE(preview->window()->isVisible()) << c.path;
        preview->Leave();
    }
    // Links that are no pictures, or not http(s), ask nothing at all.
    const int before = server.requests;
    for (const std::string &link : {server.Url("/page"), std::string("ftp://127.0.0.1/x.png"), std::string("file:///tmp/x.png")}) {
        preview->Hover(link, QPoint(10, 10));
        EXPECT_EQ(preview->state(), ImagePreview::State::Idle) << link;
    }
    // Twice the 50 ms delay, enough for a wrongly scheduled fetch to start.
    QTest::qWait(100);
    EXPECT_EQ(server.requests, before);
}

} // namespace
} // namespace vetra
