/*
 * Plays a small bulletin board over a socket: bytes from a guest first lose their Telnet commands,
 * are then recorded in received, and go one at a time to Byte. Byte reads them according to
 * where_, the page the guest is on, moves where_ on and answers with text that Show turns from
 * UTF-8 into GBK. The page, the typed line and the cursor belong to the board and not to a
 * connection, so guests have to come one after another.
 */
#include "TestBoard.h"

#include <iconv.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

namespace vetra::test {
namespace {

QByteArray Gbk(const std::string &utf8)
{
    iconv_t cd = iconv_open("GBK", "UTF-8");
    // GBK needs at most two bytes for a character and UTF-8 at least one, so twice the input is
    // room enough. iconv lowers ol by what it writes: "测试" is 6 bytes, out has 20, 4 are written,
    // ol ends at 16 and the result is 20 - 16 = 4 bytes long.
    std::string in = utf8, out(utf8.size() * 2 + 8, '\0');
    char *ip = in.data(), *op = out.data();
    size_t il = in.size(), ol = out.size();
    iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    return QByteArray(out.data(), qsizetype(out.size() - ol));
}

constexpr char kIac = char(0xFF);

} // namespace

TestBoard::TestBoard()
{
    // Port 0 lets the system pick a free port, which port() reads back.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        QTcpSocket *s = server_.nextPendingConnection();
        // Telnet commands from the client are stepped over: 0 none, 1 after IAC, 2 its option,
        // 3 inside a subnegotiation, 4 IAC inside it.
        auto telnet = std::make_shared<int>(0);
        // The lambda holds the state through a shared pointer, so each socket has its own and a
        // command split over two receives is still stepped over.
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, telnet] {
            for (char c : s->readAll()) {
                int &t = *telnet;
                // 251 to 254 are followed by an option byte, 250 opens a subnegotiation, and other
                // commands end here. FF FD 18 takes t through 1, 2 and 0, and none of the three
                // reaches received.
                if (t == 1) t = (uchar(c) >= 251 && uchar(c) <= 254) ? 2 : (uchar(c) == 250 ? 3 : 0);
                else if (t == 2) t = 0;
                else if (t == 3) t = c == kIac ? 4 : 3;
                else if (t == 4) t = uchar(c) == 240 ? 0 : 3;
                else if (c == kIac) t = 1;
                else {
                    received += c;
                    Byte(s, c);
                }
            }
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        Arrive(s);
    });
}

void TestBoard::Show(QTcpSocket *s, const char *utf8) { s->write(Gbk(utf8)); }

void TestBoard::Arrive(QTcpSocket *s)
{
    where_ = Where::Account;
    line_.clear();
    escape_.clear();
    Show(s, "\x1b[2J\x1b[H欢迎光临 Vetra 测试站\r\n\r\n请输入代号: ");
}

// The screens are drawn as the GB boards (the Firebird family) draw theirs.
// A hot key moves the menu's cursor to its item; Enter opens the item under the cursor.
void TestBoard::ShowMenu(QTcpSocket *s)
{
    where_ = Where::Menu;
    std::string screen = "\x1b[2J\x1b[H主选单                          测试站                       讨论区 [test]\r\n"
                         "\x1b[11;1H                    E) 分类讨论区\r\n                    F) 我的收藏夹\r\n"
                         "                    S) 选择讨论区\r\n                    G) 说拜拜\r\n"
                         "\x1b[24;1H[时间 10:00] [在线 1] [tester]";
    // The items start on row 11, so S is on row 13 and G on row 14; column 20 is just left of
    // their letters.
    screen += menuCursor_ == 0 ? "\x1b[13;20H>" : "\x1b[14;20H>";
    Show(s, screen.c_str());
}

void TestBoard::OpenMenuItem(QTcpSocket *s)
{
    if (menuCursor_ == 0) {
        where_ = Where::BoardName;
        Show(s, "\x1b[23;1H\x1b[K请输入讨论区名称: ");
    } else {
        where_ = Where::Confirm;
        Show(s, "\x1b[23;1H\x1b[K您确定要离开吗? [y/N]: ");
    }
}

void TestBoard::ShowList(QTcpSocket *s)
{
    where_ = Where::List;
    std::string screen = "\x1b[2J\x1b[H版主: sysop                     测试站                    讨论区 [Test]\r\n"
                         " 离开[←,e] 选择[↑,↓] 阅读[→,Rtn] 发文章[Ctrl-P] 砍信[d] 备忘录[TAB] 求助[h]\r\n"
                         "  编号   刊 登 者     日  期  标  题                    在线:1    [一般模式]\r\n";
    const char *authors[] = {"sysop", "tester", "guest"};
    // Page 0 holds articles 1 to 20 and page 1 holds 21 to 25, where kArticles ends the loop
    // early.
    for (int i = page_ * 20 + 1; i <= kArticles && i <= (page_ + 1) * 20; ++i) {
        char row[120];
        std::snprintf(row, sizeof row, "%c%5d   %-12s Jan %2d  ○ 第 %d 篇文章\r\n", i == page_ * 20 + 1 ? '>' : ' ', i,
                      authors[i % 3], 1 + i % 28, i);
        screen += row;
    }
    Show(s, screen.c_str());
}

void TestBoard::Byte(QTcpSocket *s, char c)
{
    // Keys: ESC [ ... ending in a letter or '~'.
    if (!escape_.isEmpty() || c == '\x1b') {
        escape_ += c;
        // Three bytes at least, so the O of ESC O A does not end the sequence after two.
        if (escape_.size() < 3 || !(std::isalpha(uchar(c)) || c == '~')) return;
        const QByteArray key = escape_;
        escape_.clear();
        if (where_ == Where::AnyKey) ShowMenu(s);
        else if (where_ == Where::Menu && (key == "\x1b[A" || key == "\x1b[B")) {
            menuCursor_ = 1 - menuCursor_;
            ShowMenu(s);
        } else if (where_ == Where::List) {
            if (key == "\x1b[6~" && page_ < 1) ++page_;
            else if (key == "\x1b[5~" && page_ > 0) --page_;
            else if (key == "\x1b[1~") page_ = 0;
            else if (key == "\x1b[D") {
                ShowMenu(s);
                return;
            }
            ShowList(s);
        }
        return;
    }
    // Enter acts on CR, so the LF or NUL that may follow is dropped; after the password it would
    // otherwise count as the any key.
    if (c == '\n' || c == '\0') return;
    switch (where_) {
    case Where::Account:
    case Where::Password:
    case Where::BoardName:
        if (c != '\r') {
            line_ += c;
            if (where_ != Where::Password) s->write(QByteArray(1, c));
            return;
        }
        if (where_ == Where::Account) {
            account_ = line_;
            line_.clear();
            if (account_.isEmpty()) Show(s, "\r\n请输入代号: ");
            else {
                where_ = Where::Password;
                Show(s, "\r\n请输入密码: ");
            }
        } else if (where_ == Where::Password) {
            const bool ok = account_ == "tester" && line_ == "s3cret";
            line_.clear();
            if (ok) {
                ++logins;
                where_ = Where::AnyKey;
                Show(s, "\x1b[2J\x1b[H欢迎您, tester\r\n\r\n\x1b[1;33m按任意键继续...\x1b[0m");
            } else {
                ++badLogins;
                where_ = Where::Account;
                Show(s, "\r\n密码错误\r\n请输入代号: ");
            }
        } else {
            const QByteArray name = line_.toLower();
            line_.clear();
            if (name == "test") {
                page_ = 1; // the newest articles first, as boards open a list
                ShowList(s);
            } else {
                // The menu comes first because it clears the screen and would wipe the message.
                ShowMenu(s);
                Show(s, "\x1b[23;1H没有这个讨论区");
            }
        }
        return;
    case Where::AnyKey: ShowMenu(s); return;
    case Where::Menu:
        if (c == '\r') OpenMenuItem(s);
        else if (c == 's' || c == 'S' || c == 'g' || c == 'G') {
            menuCursor_ = (c == 's' || c == 'S') ? 0 : 1;
            ShowMenu(s);
        }
        return;
    case Where::List:
        if (c == 'q') ShowMenu(s);
        return;
    case Where::Confirm:
        if (c == 'y' || c == 'Y') {
            ++logouts;
            where_ = Where::Gone;
            Show(s, "\r\n再见!\r\n");
            // disconnectFromHost sends what is still waiting before it closes, so the good-bye is
            // not cut off.
            s->disconnectFromHost();
        } else {
            ShowMenu(s);
        }
        return;
    case Where::Gone: return;
    }
}

} // namespace vetra::test
