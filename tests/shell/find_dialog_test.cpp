// The find dialog's fields, and the find command in the main window: one dialog raised again,
// each Find Next continuing from the match, the message when nothing more is found, and a web tab
// searched by its own page.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "conn/TelnetConn.h"
#include "platform/CommandIds.h"
#include "shell/commands/Commands.h"
#include "shell/dialogs/FindCommand.h"
#include "shell/dialogs/FindDialog.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/ViewBridge.h"
#include "view/BbsView.h"

namespace vetra {
namespace {

TEST(FindDialog, StartsWithTheLastTextDownwardsAndReportsItsFields)
{
    auto *dialog = new FindDialog("abc");
    EXPECT_EQ(dialog->textField()->text(), "abc");
    EXPECT_EQ(dialog->wholeBufferBox()->text(), QString::fromUtf8("查找整个缓冲区(&B)"));
    EXPECT_FALSE(dialog->upButton()->isChecked());
    std::vector<FindDialogModel> asked;
    dialog->onFindNext = [&](const FindDialogModel &m) { asked.push_back(m); };
    dialog->textField()->setText(QString::fromUtf8("中文"));
    dialog->matchCaseBox()->setChecked(true);
    dialog->wholeBufferBox()->setChecked(true);
    dialog->upButton()->setChecked(true);
    dialog->findNextButton()->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "\xD6\xD0\xCE\xC4");
    EXPECT_TRUE(asked[0].matchCase);
    EXPECT_TRUE(asked[0].wholeBuffer);
    EXPECT_FALSE(asked[0].down);
    dialog->textField()->clear();
    EXPECT_FALSE(dialog->findNextButton()->isEnabled()) << "nothing to find";
    delete dialog;
}

// A tab of another kind: a web page as the frame sees it, which searches itself and answers
// later, as an engine does.
struct WebTab : TabObject {
    uint8_t tabState() const override { return kStateWebPage; }
    std::string tabName() const override { return "page"; }
    std::string tabAddress() const override { return "http://127.0.0.1/"; }
    bool findInPage(const std::string &text, bool matchCase, bool down, std::function<void(bool)> found) override
    {
        asked.push_back(text + (matchCase ? " case" : "") + (down ? " down" : " up"));
        if (found) QTimer::singleShot(0, [found, hit = text == "here"] { found(hit); });
        return true;
    }
    std::vector<std::string> &asked;
    explicit WebTab(std::vector<std::string> &log) : asked(log) {}
};

class FindCommandTest : public ::testing::Test {
protected:
    FindCommandTest() : frame(config, FrameServices())
    {
        config.confirmCloseConnected = false;
        config.confirmExit = false;
        config.fontFollowsWindow = false;
        view = new BbsView(config);
        bridge = std::make_unique<ViewBridge>(frame, *view);
        find = new FindCommand(frame, *view);
        find->showNotFound = [this](const QString &text) { messages.push_back(text); };
        conn = new TelnetConn;
        conn->state = kStateConnected;
        conn->name = "host";
        conn->InitScreen(false);
        const std::string text = "foo bar FOO";
        TermLine &line = *conn->screen.line(conn->screen.screenTop + 2);
        for (size_t i = 0; i < text.size(); ++i) line.setCell(int(i), uint8_t(text[i]), 7);
        frame.switchToTab(frame.addTab(*conn));
        frame.resize(800, 600);
        frame.show();
    }
    ~FindCommandTest() override { frame.exitProgram(); }
    void FindNext(const char *text)
    {
        find->dialog()->textField()->setText(QString::fromUtf8(text));
        find->dialog()->findNextButton()->click();
    }
    SelPoint at(int col, int row) const { return {col, conn->screen.screenTop + row}; }

    AppConfig config;
    MainFrame frame;
    BbsView *view = nullptr;
    std::unique_ptr<ViewBridge> bridge;
    FindCommand *find = nullptr;
    TelnetConn *conn = nullptr;
    std::vector<QString> messages;
};

TEST_F(FindCommandTest, OneDialogFindsEachMatchInTurnThenSaysNotFound)
{
    frame.commands().dispatch(kCmdFind);
    FindDialog *dialog = find->dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->wholeBufferBox()->isEnabled());
    EXPECT_FALSE(dialog->isModal());
    FindNext("foo");
    EXPECT_EQ(conn->selStart, at(0, 2));
    EXPECT_EQ(conn->selEnd, at(3, 2));
    FindNext("foo");
    EXPECT_EQ(conn->selStart, at(8, 2)) << "continues after the match, case ignored";
    FindNext("foo");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QString::fromUtf8("未找到 foo"));
    EXPECT_EQ(conn->selStart, at(8, 2)) << "the last match stays selected";

    // Find again raises the same dialog and starts afresh from the top of the screen.
    frame.commands().dispatch(kCmdFind);
    EXPECT_EQ(find->dialog(), dialog);
    EXPECT_EQ(conn->selStart, conn->selEnd);
    FindNext("foo");
    EXPECT_EQ(conn->selStart, at(0, 2));

    // A closed dialog is forgotten; the next one starts with the last text.
    dialog->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find->dialog() == nullptr; }));
    frame.commands().dispatch(kCmdFind);
    ASSERT_NE(find->dialog(), nullptr);
    EXPECT_EQ(find->dialog()->textField()->text(), "foo");
}

TEST_F(FindCommandTest, AWebTabIsSearchedByItsOwnPage)
{
    conn->selStart = at(0, 2);
    conn->selEnd = at(3, 2);
    std::vector<std::string> asked;
    frame.switchToTab(frame.addTab(*new WebTab(asked)));
    frame.commands().dispatch(kCmdFind);
    ASSERT_NE(find->dialog(), nullptr);
    EXPECT_FALSE(find->dialog()->wholeBufferBox()->isEnabled()) << "a page has no scroll-back";
    FindNext("here");
    find->dialog()->upButton()->setChecked(true);
    find->dialog()->matchCaseBox()->setChecked(true);
    FindNext("gone");
    EXPECT_EQ(asked, (std::vector<std::string>{"here down", "gone case up"}));
    // The page answers later: only the miss is told.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }));
    QTest::qWait(20);
    EXPECT_EQ(messages, std::vector<QString>{QString::fromUtf8("未找到 gone")});
    EXPECT_EQ(conn->selEnd, at(3, 2)) << "the hidden BBS tab's selection is not touched";

    find->dialog()->close(); // ends the page's search
    ASSERT_TRUE(QTest::qWaitFor([&] { return find->dialog() == nullptr; }));
    EXPECT_EQ(asked.back(), " down");
}

} // namespace
} // namespace vetra
