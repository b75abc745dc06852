#pragma once
// A tiny board on 127.0.0.1, driven by the test's event loop: GBK screens in the shape real
// boards use (a login with account and password, a "press any key" page, a main menu, a board's
// article list over two pages, and a log-out that asks first). It counts what its guests did.
#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QString>

namespace vetra::test {

class TestBoard {
public:
    static constexpr int kArticles = 25; // on two pages of 20

    TestBoard();
    QString port() const { return QString::number(server_.serverPort()); }

    int logins = 0;     // correct account and password
    int badLogins = 0;
    int logouts = 0;    // confirmed good-byes
    QByteArray received; // everything every guest sent

private:
    enum class Where { Account, Password, AnyKey, Menu, BoardName, List, Confirm, Gone };
    void Arrive(QTcpSocket *s);
    void Byte(QTcpSocket *s, char c);
    void Show(QTcpSocket *s, const char *gbk);
    void ShowMenu(QTcpSocket *s);
    void ShowList(QTcpSocket *s);
    void OpenMenuItem(QTcpSocket *s);

    QTcpServer server_;
    Where where_ = Where::Account;
    QByteArray line_, account_;
    QByteArray escape_; // an escape sequence being read (keys)
    int page_ = 0;
    int menuCursor_ = 0; // 0 选择讨论区, 1 说拜拜
};

} // namespace vetra::test
