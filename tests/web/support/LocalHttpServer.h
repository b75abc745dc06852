#pragma once
// A small HTTP server on 127.0.0.1 for web tab tests: fixed pages by path, every request's path
// recorded, each answer closing its connection.
#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>

namespace vetra::test {

class LocalHttpServer : public QObject {
public:
    LocalHttpServer()
    {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection()) serve(s);
        });
        server_.listen(QHostAddress::LocalHost, 0);
    }

    void page(const QString &path, const QByteArray &html) { pages_[path] = html; }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    std::string urlText(const QString &path) const { return url(path).toStdString(); }
    bool listening() const { return server_.isListening(); }
    const QStringList &requests() const { return requests_; }
    bool requested(const QString &path) const { return requests_.contains(path); }

private:
    void serve(QTcpSocket *s)
    {
        auto *buffer = new QByteArray;
        connect(s, &QTcpSocket::disconnected, s, [s, buffer] {
            delete buffer;
            s->deleteLater();
        });
        connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
            buffer->append(s->readAll());
            if (buffer->size() > 65536) return s->abort();
            int end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            QList<QByteArray> line = buffer->left(buffer->indexOf("\r\n")).split(' ');
            QString path = line.size() > 1 ? QString::fromLatin1(line[1]) : QString();
            requests_ << path;
            auto found = pages_.find(path);
            QByteArray body = found == pages_.end() ? QByteArray("<html><title>none</title></html>") : found->second;
            QByteArray status = found == pages_.end() ? "404 Not Found" : "200 OK";
            s->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                     QByteArray::number(body.size()) + "\r\nConnection: close\r\nCache-Control: no-store\r\n\r\n" + body);
            s->disconnectFromHost();
        });
    }

    QTcpServer server_;
    std::map<QString, QByteArray> pages_;
    QStringList requests_;
};

} // namespace vetra::test
