// The completion pop-up on a real address bar: typing shows the ordered matches, the keys walk
// them, and presses outside, Esc and an empty field close it.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "shell/frame/AddressCompleter.h"

using namespace vetra;

namespace {

struct CompleterTest : ::testing::Test {
    CompleterTest()
    {
        bar.setEditable(true);
        bar.resize(300, 24);
        window.resize(400, 100);
        other.setParent(&window);
        other.move(0, 50);
        bar.setParent(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        bar.lineEdit()->setFocus();
        completer = std::make_unique<AddressCompleter>(
            &bar, [this]() -> const std::vector<std::string> & { return visited; });
        completer->navigate = [this] { navigated.push_back(bar.lineEdit()->text().toStdString()); };
    }
    QStringList rows() const
    {
        QStringList r;
        for (int i = 0; i < completer->popup()->count(); ++i) r << completer->popup()->item(i)->text();
        return r;
    }

    std::vector<std::string> visited{"telnet://abc.org", "http://x.org/abc", "telnet://ABC.net"};
    QWidget window;
    QComboBox bar;
    QLineEdit other;
    std::unique_ptr<AddressCompleter> completer; // made once the bar is editable
    std::vector<std::string> navigated;
};

} // namespace

TEST_F(CompleterTest, TypingShowsTheMatchesInOrderUnderTheField)
{
    QTest::keyClicks(bar.lineEdit(), "ab");
    ASSERT_TRUE(completer->isShowing());
    EXPECT_EQ(rows(), (QStringList{"telnet://ABC.net", "telnet://abc.org", "http://x.org/abc"}));
    QRect g = completer->popup()->geometry();
    EXPECT_EQ(g.top(), bar.lineEdit()->mapToGlobal(QPoint(0, bar.lineEdit()->height())).y() + AddressCompleter::kGap);
    EXPECT_EQ(g.width(), bar.lineEdit()->width());
    EXPECT_EQ(g.height(), AddressCompleter::kHeight);
    EXPECT_TRUE(bar.lineEdit()->hasFocus()) << "the pop-up never takes the focus";

    QTest::keyClicks(bar.lineEdit(), "c.o");
    EXPECT_EQ(rows(), QStringList{"telnet://abc.org"});
    QTest::keyClick(bar.lineEdit(), Qt::Key_X);
    EXPECT_FALSE(completer->isShowing()) << "no match";
}

TEST_F(CompleterTest, KeysWalkTheListAndCopyTheRow)
{
    QTest::keyClicks(bar.lineEdit(), "abc");
    QTest::keyClick(bar.lineEdit(), Qt::Key_Down);
    EXPECT_EQ(bar.lineEdit()->text(), "telnet://ABC.net");
    QTest::keyClick(bar.lineEdit(), Qt::Key_Down);
    QTest::keyClick(bar.lineEdit(), Qt::Key_Down);
    QTest::keyClick(bar.lineEdit(), Qt::Key_Down);
    EXPECT_EQ(bar.lineEdit()->text(), "http://x.org/abc") << "stops at the last row";
    EXPECT_EQ(bar.lineEdit()->cursorPosition(), bar.lineEdit()->text().size());
    QTest::keyClick(bar.lineEdit(), Qt::Key_Up);
    EXPECT_EQ(bar.lineEdit()->text(), "telnet://abc.org");
    QTest::keyClick(bar.lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(completer->isShowing());
    EXPECT_EQ(bar.lineEdit()->text(), "telnet://abc.org");
}

TEST_F(CompleterTest, ClosingEvents)
{
    struct Case {
        const char *what;
        std::function<void(CompleterTest &)> act;
        bool navigates;
    };
    const Case cases[] = {
        {"Backspace to an empty field", [](CompleterTest &t) {
             QTest::keyClick(t.bar.lineEdit(), Qt::Key_Backspace);
             QTest::keyClick(t.bar.lineEdit(), Qt::Key_Backspace);
         }, false},
        {"a press outside", [](CompleterTest &t) { QTest::mouseClick(&t.other, Qt::LeftButton); }, false},
        {"the field loses the focus", [](CompleterTest &t) { t.other.setFocus(); }, false},
        {"a click on a row", [](CompleterTest &t) {
             QListWidget *l = t.completer->popup();
             QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(1)).center());
         }, true},
    };
    for (const Case &c : cases) {
        bar.lineEdit()->clear();
        bar.lineEdit()->setFocus();
        navigated.clear();
        QTest::keyClicks(bar.lineEdit(), "ab");
        ASSERT_TRUE(completer->isShowing()) << c.what;
        c.act(*this);
        EXPECT_FALSE(completer->isShowing()) << c.what;
        EXPECT_EQ(navigated, c.navigates ? std::vector<std::string>{"telnet://abc.org"} : std::vector<std::string>{})
            << c.what;
    }
}
