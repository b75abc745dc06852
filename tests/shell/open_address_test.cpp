// How openAddress sorts its text, alone and through the main window.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/CommandIds.h"
#include "shell/frame/AddressTarget.h"
#include "shell/frame/MainFrame.h"
#include "support/FakeTab.h"

using namespace vetra;

namespace {

struct Case {
    std::string text;
    bool fileExists;
    AddressTarget::Kind kind;
    std::string host, port;
};

class ClassifyAddressTest : public ::testing::TestWithParam<Case> {};

TEST_P(ClassifyAddressTest, Sorts)
{
    const Case &c = GetParam();
    AddressTarget t = ClassifyAddress(c.text, [&](const std::string &) { return c.fileExists; });
    EXPECT_EQ(t.kind, c.kind);
    if (c.kind == AddressTarget::Bbs) {
        EXPECT_EQ(t.bbs.host, c.host);
        EXPECT_EQ(t.bbs.port, c.port);
    } else {
        EXPECT_EQ(t.text, c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ClassifyAddressTest,
    ::testing::Values(Case{"telnet://h:3000/", false, AddressTarget::Bbs, "h", "3000"},
                      Case{"bbs:h 23", false, AddressTarget::Bbs, "h", "23"},
                      Case{"telnet:h", false, AddressTarget::Bbs, "h", "23"},
                      Case{"TELNET://bbs.example.org", false, AddressTarget::Bbs, "bbs.example.org", "23"},
                      Case{"Bbs:///h:2323", false, AddressTarget::Bbs, "h", "2323"},
                      Case{"telnet://h//", false, AddressTarget::Bbs, "h/", "23"}, // only one "/" goes
                      Case{"telnet://h:23 x", false, AddressTarget::Bbs, "h", "23 x"}, // ":" before space
                      Case{"telnet://", false, AddressTarget::Bbs, "", "23"},
                      // The other ways in keep the whole text; the connection takes the port out.
                      Case{"ssh://bbs@h:2222", false, AddressTarget::Bbs, "ssh://bbs@h:2222", "23"},
                      Case{"SSH://h", false, AddressTarget::Bbs, "SSH://h", "23"},
                      Case{"wss://gw.example.org/bbs#origin=x", false, AddressTarget::Bbs, "wss://gw.example.org/bbs#origin=x", "23"},
                      Case{"ws://h:8080/", true, AddressTarget::Bbs, "ws://h:8080/", "23"},
                      Case{"http://example.org/", false, AddressTarget::Web, "", ""},
                      Case{"www.example.org", false, AddressTarget::Web, "", ""},
                      Case{"/tmp/page.html", true, AddressTarget::Web, "", ""},
                      Case{"/tmp/ART.ANS", true, AddressTarget::AnsiFile, "", ""},
                      Case{"/tmp/art.ans", true, AddressTarget::AnsiFile, "", ""},
                      Case{"/tmp/art.ans", false, AddressTarget::Web, "", ""},
                      Case{"abc", true, AddressTarget::AnsiFile, "", ""})); // 4 characters or fewer

TEST(SplitBbsAddress, HostAndPort)
{
    struct {
        std::string text, host, port;
    } cases[] = {{"h:3000/", "h", "3000"}, {"h 23", "h", "23"}, {"h", "h", "23"}, {"h:", "h", ""},
                 {"10.0.0.1:8023", "10.0.0.1", "8023"}, {"h a:b", "h a", "b"},
                 // The code page parameter stays with the host, whatever the port's form.
                 {"ptt.cc:2323#codepage=big5", "ptt.cc#codepage=big5", "2323"},
                 {"ptt.cc 23#codepage=utf8-big5", "ptt.cc#codepage=utf8-big5", "23"},
                 {"ptt.cc/#codepage=big5", "ptt.cc#codepage=big5", "23"}};
    for (const auto &c : cases) {
        BbsAddress a = SplitBbsAddress(c.text);
        EXPECT_EQ(a.host, c.host) << c.text;
        EXPECT_EQ(a.port, c.port) << c.text;
    }
}

// Through the window: what gets opened, in which tab, and what the address bar shows.
class OpenAddressTest : public ::testing::Test {
protected:
    OpenAddressTest()
    {
        services.addAddressHistory = [this](const std::string &t) { typed.push_back(t); };
        services.makeBbs = [this](const BbsAddress &a) {
            opened.push_back("bbs " + a.host + " " + a.port);
            return MadeTab{new FakeTab(kStateConnecting, a.host, "telnet://" + a.host, a.port), nullptr};
        };
        services.makeWeb = [this](const std::string &url) {
            opened.push_back("web " + url);
            return MadeTab{new FakeTab(kStateWebPage, url, url), new QWidget};
        };
        services.makeEditor = [this](const std::string &path) {
            opened.push_back("ans " + path);
            return editorOpens ? MadeTab{new FakeTab(kStateLocal, "art", path), nullptr} : MadeTab{};
        };
    }
    AppConfig config;
    FrameServices services;
    std::vector<std::string> typed, opened;
    bool editorOpens = true;
};

TEST_F(OpenAddressTest, OpensBbsTabNamedAfterTheHost)
{
    MainFrame frame(config, services);
    frame.openAddress("telnet://h:3000/");
    ASSERT_EQ(frame.tabs().count(), 1);
    EXPECT_EQ(frame.currentTab()->tabName(), "h");
    EXPECT_EQ(frame.addressBar()->currentText().toStdString(), "telnet://h:3000");
    EXPECT_EQ(typed, (std::vector<std::string>{"telnet://h:3000/"}));
}

TEST_F(OpenAddressTest, AnExistingAnsFileGoesToTheEditor)
{
    TempDir dir;
    std::string path = dir.file("ART.ANS");
    std::ofstream(path) << "\x1b[1;31mred";
    MainFrame frame(config, services);
    frame.openAddress(path);
    EXPECT_EQ(opened, (std::vector<std::string>{"ans " + path}));
    EXPECT_EQ(frame.currentTab()->tabState(), kStateLocal);
    EXPECT_EQ(frame.tabIcon(0), kTabLocal);

    std::string page = dir.file("page.html");
    std::ofstream(page) << "<html></html>";
    frame.openAddress(page);
    EXPECT_EQ(opened.back(), "web " + page);
    EXPECT_EQ(frame.currentTab()->tabState(), kStateWebPage);
}

TEST_F(OpenAddressTest, AFileTheEditorRefusesIsTakenAsBbsAddress)
{
    TempDir dir;
    std::string path = dir.file("x.ans");
    std::ofstream(path) << "";
    editorOpens = false;
    MainFrame frame(config, services);
    frame.openAddress(path);
    EXPECT_EQ(opened, (std::vector<std::string>{"ans " + path, "bbs " + path + " 23"}));
}

TEST_F(OpenAddressTest, AddressBarEnterNavigatesOrOpens)
{
    std::vector<std::string> navigated;
    services.navigateWeb = [&](TabObject &, const std::string &t) { navigated.push_back(t); };
    struct {
        bool newPage;
        std::string text;
        bool navigates;
    } cases[] = {{false, "http://b/", true}, {true, "http://b/", false}, {false, "telnet:h", false}};
    for (const auto &c : cases) {
        config.newPageFromAddressBar = c.newPage;
        navigated.clear();
        opened.clear();
        MainFrame frame(config, services);
        frame.openAddress("http://a/"); // a web tab is current
        opened.clear();
        frame.addressBar()->setEditText(QString::fromStdString(c.text));
        frame.navigate();
        EXPECT_EQ(navigated.size(), c.navigates ? 1u : 0u) << c.text << c.newPage;
        EXPECT_EQ(opened.size(), c.navigates ? 0u : 1u) << c.text << c.newPage;
    }
}

TEST_F(OpenAddressTest, AddressBarKeys)
{
    MainFrame frame(config, services);
    frame.show();
    frame.openAddress("telnet://h:3000");
    QLineEdit *field = frame.addressBar()->lineEdit();
    frame.addressBar()->addItem("telnet://other");
    opened.clear();

    field->setFocus();
    field->setText("telnet://typed");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(field->text().toStdString(), "telnet://h:3000") << "Esc restores the current tab's address";
    EXPECT_TRUE(opened.empty());

    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_FALSE(frame.addressBar()->view()->isVisible()) << "Up is ignored while the list is closed";
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_TRUE(frame.addressBar()->view()->isVisible()) << "Down opens the list";
    frame.addressBar()->hidePopup();

    frame.completionShowing = [] { return true; };
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_FALSE(frame.addressBar()->view()->isVisible()) << "the completion pop-up takes Down";
    frame.completionShowing = nullptr;

    field->setText("telnet://next:23");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(opened, (std::vector<std::string>{"bbs next 23"}));
    EXPECT_EQ(frame.tabs().count(), 2);
}

TEST_F(OpenAddressTest, KeysGivenToTheBarItselfWorkAsInTheField)
{
    // The keyboard reaches the editable bar, which passes keys on to its field.
    MainFrame frame(config, services);
    frame.show();
    frame.openAddress("telnet://h:3000");
    QComboBox *bar = frame.addressBar();
    opened.clear();
    struct {
        Qt::Key key;
        std::string text, fieldAfter;
        std::vector<std::string> opens;
    } cases[] = {
        {Qt::Key_Return, "telnet://next:23", "telnet://next", {"bbs next 23"}}, // the new tab's address
        {Qt::Key_Enter, "telnet://pad:2323", "telnet://pad:2323", {"bbs pad 2323"}},
        {Qt::Key_Escape, "telnet://typed", "telnet://pad:2323", {}}, // back to the tab's address
        {Qt::Key_Return, "www.example.org", "www.example.org", {"web www.example.org"}}, // once only
    };
    for (const auto &c : cases) {
        opened.clear();
        bar->lineEdit()->setText(QString::fromStdString(c.text));
        QTest::keyClick(bar, c.key);
        EXPECT_EQ(opened, c.opens) << c.text;
        EXPECT_EQ(bar->lineEdit()->text().toStdString(), c.fieldAfter) << c.text;
    }
    bar->addItem("telnet://other");
    QTest::keyClick(bar, Qt::Key_Down);
    EXPECT_TRUE(bar->view()->isVisible()) << "Down opens the list";
    bar->hidePopup();
}

TEST_F(OpenAddressTest, LeavingTheFieldWithAListedAddressOpensNothing)
{
    MainFrame frame(config, services);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QComboBox *bar = frame.addressBar();
    bar->addItem("telnet://a");
    bar->addItem("www.example.org");
    QLineEdit other(&frame);
    other.show();
    for (const char *text : {"www.example.org", "telnet://a"}) {
        opened.clear();
        bar->setFocus();
        bar->lineEdit()->setText(text);
        other.setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(opened.empty()) << text;
    }
    // Enter on such a text opens it exactly once, though the new tab takes the focus.
    opened.clear();
    bar->setFocus();
    bar->lineEdit()->setText("www.example.org");
    QTest::keyClick(bar, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(opened, (std::vector<std::string>{"web www.example.org"}));
}

TEST_F(OpenAddressTest, ChoosingAListEntryOpensItsAddressPart)
{
    MainFrame frame(config, services);
    frame.addressBar()->addItem("telnet://a\tsomething after the tab");
    emit frame.addressBar()->activated(0);
    EXPECT_EQ(opened, (std::vector<std::string>{"bbs a 23"}));
}

TEST_F(OpenAddressTest, AddressBarCommandsPutTheirPrefix)
{
    struct {
        uint16_t command;
        std::string before, after;
    } cases[] = {{kCmdGoHttp, "x", "http://"}, {kCmdGoTelnet, "x", "telnet://"}};
    for (const auto &c : cases) {
        MainFrame frame(config, services);
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        QLineEdit *field = frame.addressBar()->lineEdit();
        field->setText(QString::fromStdString(c.before));
        field->setCursorPosition(0);
        frame.commands().dispatch(c.command);
        EXPECT_EQ(field->text().toStdString(), c.after) << c.command;
        EXPECT_EQ(field->cursorPosition(), int(c.after.size())) << "caret at the end, " << c.command;
        EXPECT_TRUE(frame.addressBar()->hasFocus() || field->hasFocus()) << c.command;
    }
}

// Alt+D (地址栏) selects the whole address, so what is typed replaces it.
TEST_F(OpenAddressTest, FocusingTheAddressBarSelectsTheAddress)
{
    MainFrame frame(config, services);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QLineEdit *field = frame.addressBar()->lineEdit();
    field->setText("telnet://127.0.0.1:2323");
    field->setCursorPosition(0);
    frame.commands().dispatch(kCmdFocusAddressBar);
    EXPECT_TRUE(frame.addressBar()->hasFocus() || field->hasFocus());
    EXPECT_EQ(field->selectedText(), "telnet://127.0.0.1:2323");
    QTest::keyClicks(field, "telnet://127.0.0.1");
    EXPECT_EQ(field->text(), "telnet://127.0.0.1");
}

// What was typed is what Enter opens: a listed address that begins with it is not put in its place.
TEST_F(OpenAddressTest, EnterOpensTheTypedAddressNotAListedLongerOne)
{
    MainFrame frame(config, services);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.addressBar()->addItem("telnet://127.0.0.1:2323");
    QLineEdit *field = frame.addressBar()->lineEdit();
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, "telnet://127.0.0.1");
    EXPECT_EQ(field->text(), "telnet://127.0.0.1");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(opened, (std::vector<std::string>{"bbs 127.0.0.1 23"}));
}

} // namespace
