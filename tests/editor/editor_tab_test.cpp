// Editor tabs in the real main window (offscreen): typed with keys from an empty document to a
// saved file, opened from the address bar, recoloured from the colour bar, and asked about when
// they close or the program ends with unsaved changes.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "TempDir.h"
#include "conn/ConnContext.h"
#include "conn/TelnetConn.h"
#include "editor/ColourBar.h"
#include "editor/EditorDoc.h"
#include "editor/EditorPart.h"
#include "formats/AnsiFile.h"
#include "platform/CommandIds.h"
#include "platform/Platform.h"
#include "platform/qt/QtText.h"
#include "shell/commands/Commands.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/StatusLine.h"
#include "shell/frame/TabBar.h"
#include "shell/frame/ViewBridge.h"
#include "view/BbsView.h"

namespace vetra {
namespace {

std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}


class EditorTabTest : public ::testing::Test {
protected:
    EditorTabTest() : frame(config, Services()), context(config, {nullptr, &frame, nullptr, &frame, &frame, nullptr})
    {
        config.confirmCloseConnected = false;
        config.confirmExit = false;
        config.editorColumns = 80;
        config.editorRows = 24;
        config.fontFollowsWindow = false;
        view = new BbsView(config);
        bridge = std::make_unique<ViewBridge>(frame, *view);
        editor = new EditorPart(frame, *view, context);
        editor->askSaveChanges = [this](const QString &q) {
            questions.push_back(q);
            return answer;
        };
        editor->showError = [this](const QString &text) { errors.push_back(text); };
        frame.confirm = [](const QString &) { return true; };
        frame.resize(900, 700);
        frame.show();
    }
    ~EditorTabTest() override
    {
        config.confirmExit = true;
        config.confirmCloseConnected = true;
        editor->askSaveChanges = [](const QString &) { return SaveAnswer::Discard; };
        frame.exitProgram();
    }
    FrameServices Services()
    {
        FrameServices s;
        s.makeEditor = [this](const std::string &path) { return editor->makeEditor(path); };
        s.askToSave = [this](TabObject &tab) { return editor->askToSave(tab); };
        return s;
    }
    TelnetConn *current() { return dynamic_cast<TelnetConn *>(frame.currentTab()); }
    void Keys(const QString &text)
    {
        view->setFocus();
        QTest::keyClicks(view, text);
    }
    void Key(Qt::Key key) { QTest::keyClick(view, key); }

    AppConfig config;
    MainFrame frame;
    ConnContext context;
    BbsView *view = nullptr;
    std::unique_ptr<ViewBridge> bridge;
    EditorPart *editor = nullptr;
    SaveAnswer answer = SaveAnswer::Cancel;
    std::vector<QString> questions, errors;
    TempDir dir;
};

TEST_F(EditorTabTest, TypedFromEmptyToASavedFile)
{
    frame.commands().dispatch(kCmdNewAnsiFile);
    TelnetConn *doc = current();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->state, kStateLocal);
    EXPECT_EQ(FromProgramText(doc->name).toStdString(), "ANSI彩色编辑");
    EXPECT_TRUE(frame.tabStrip()->tabText(0).contains(QString::fromUtf8("ANSI彩色编辑")));
    // No file yet: the address is empty (a Save asks where), the bar only hints it.
    EXPECT_FALSE(EditorHasFile(*doc));
    EXPECT_EQ(frame.addressBar()->currentText(), QString());
    EXPECT_EQ(frame.addressBar()->lineEdit()->placeholderText().toStdString(), "尚未存档");
    EXPECT_TRUE(frame.statusLine()->text().endsWith(QString::fromUtf8("文件：尚未保存")));
    EXPECT_EQ(view->connection(), doc);
    Keys("Hi");
    Key(Qt::Key_Return);
    Keys("there");
    Key(Qt::Key_Home);
    Key(Qt::Key_Insert);
    EXPECT_TRUE(frame.statusLine()->text().contains(QString::fromUtf8("编辑模式：替换")));
    EXPECT_FALSE(frame.commands().action(kCmdInsertMode)->isChecked());
    Keys("T");
    Key(Qt::Key_End);
    Keys("!");
    EXPECT_TRUE(EditorModified(*doc));

    // The first save has no file yet: it is a Save as, and it too leaves out the blank lines at
    // the end of the buffer.
    const std::string path = dir.file("drawn.ans");
    editor->chooseSavePath = [&] { return QString::fromStdString(path); };
    frame.commands().dispatch(kCmdSaveAnsiFile);
    EXPECT_EQ(ReadAll(path), "\x1b[mHi\r\nThere!");
    EXPECT_EQ(doc->name, "drawn.ans");
    EXPECT_EQ(frame.tabStrip()->tabText(0).contains("drawn.ans"), true);
    EXPECT_EQ(FromProgramText(doc->url).toStdString(), path);
    EXPECT_TRUE(frame.statusLine()->text().endsWith(QString::fromStdString(path)));
    EXPECT_EQ(frame.addressBar()->currentText().toStdString(), path);
    EXPECT_FALSE(EditorModified(*doc));

    // Saving again keeps the file.
    editor->chooseSavePath = [] { return QString(); };
    Keys("?");
    frame.commands().dispatch(kCmdSaveAnsiFile);
    EXPECT_EQ(ReadAll(path), "\x1b[mHi\r\nThere!?");
    EXPECT_TRUE(questions.empty());
}

TEST_F(EditorTabTest, AnAnsFileFromTheAddressBarOpensInAnEditorTab)
{
    const std::string path = dir.file("art.ans");
    std::ofstream(path, std::ios::binary) << "\x1b[1;31mred\x1b[m\nnext";
    frame.openAddress(ToProgramText(QString::fromStdString(path)));
    TelnetConn *doc = current();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->state, kStateLocal);
    EXPECT_EQ(doc->name, "art.ans");
    EXPECT_EQ(doc->screen.line(0)->attrAt(0), 0x09);
    EXPECT_EQ(doc->screen.line(1)->charAt(0), 'n') << "a lone LF is a line end";
    EXPECT_EQ(frame.tabs().count(), 1) << "the document's own tab, not a second one";
    EXPECT_FALSE(EditorModified(*doc));
    // Saved unchanged, the file is the picture in the editor's own format.
    frame.commands().dispatch(kCmdSaveAnsiFile);
    EXPECT_EQ(ReadAll(path), "\x1b[m\x1b[1;31mred\x1b[m\r\nnext");
}

TEST_F(EditorTabTest, OpenLoadsEachChosenFileIntoItsOwnTabAndSkipsOnesThatCannotBeRead)
{
    const std::string a = dir.file("a.ans"), b = dir.file("b.txt");
    std::ofstream(a, std::ios::binary) << "\x1b[32mgreen\nrow";
    std::ofstream(b, std::ios::binary) << "plain\r\ntext";
    editor->chooseFilesToOpen = [&] {
        return QStringList{QString::fromStdString(a), QString::fromStdString(dir.file("missing.ans")),
                           QString::fromStdString(b)};
    };
    frame.commands().dispatch(kCmdOpenAnsiFile);
    ASSERT_EQ(frame.tabs().count(), 2) << "the missing file opens nothing";
    auto *first = dynamic_cast<TelnetConn *>(frame.tabs().at(0).object);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "a.ans");
    EXPECT_EQ(first->screen.line(0)->attrAt(0), 0x02);
    EXPECT_EQ(first->screen.line(1)->charAt(0), 'r');
    TelnetConn *doc = current();
    EXPECT_EQ(doc->name, "b.txt") << "the last file's tab is shown";
    EXPECT_EQ(FromProgramText(doc->url).toStdString(), b);
    EXPECT_EQ(doc->screen.line(1)->charAt(0), 't');
    EXPECT_TRUE(errors.empty());
}

// A 50 MB file of random bytes once froze the window for half a minute: a file over 8 MiB is
// refused with a message, one at the limit opens.
TEST_F(EditorTabTest, AFileOverTheLimitIsRefusedWithAMessage)
{
    const struct {
        std::size_t size;
        bool opens;
    } cases[] = {{kMaxAnsiFileBytes, true}, {kMaxAnsiFileBytes + 1, false}};
    for (const auto &c : cases) {
        const std::string path = dir.file("big.ans");
        std::string bytes(c.size, 'x');
        for (std::size_t i = 79; i < bytes.size(); i += 80) bytes[i] = '\n';
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        errors.clear();
        const int before = frame.tabs().count();
        editor->chooseFilesToOpen = [&] { return QStringList{QString::fromStdString(path)}; };
        frame.commands().dispatch(kCmdOpenAnsiFile);
        EXPECT_EQ(frame.tabs().count(), before + (c.opens ? 1 : 0)) << c.size;
        ASSERT_EQ(errors.size(), c.opens ? 0u : 1u) << c.size;
        if (!c.opens) {
            EXPECT_TRUE(errors[0].contains(QString::fromUtf8("文件太大"))) << errors[0].toStdString();
        }
    }
}

TEST_F(EditorTabTest, UnsavedChangesAreAskedAboutOnCloseAndExit)
{
    // The connected tabs' "确定关闭?" is not the editor's: nothing unsaved, no question at all.
    config.confirmCloseConnected = true;
    std::vector<QString> plain;
    frame.confirm = [&](const QString &q) {
        plain.push_back(q);
        return false;
    };
    frame.commands().dispatch(kCmdNewAnsiFile);
    frame.commands().dispatch(kCmdCloseTab);
    EXPECT_EQ(frame.tabs().count(), 0) << "an unchanged document closes without a question";
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(plain.empty());
    frame.confirm = [](const QString &) { return true; };

    frame.commands().dispatch(kCmdNewAnsiFile);
    Keys("x");
    answer = SaveAnswer::Cancel;
    frame.commands().dispatch(kCmdCloseTab);
    EXPECT_EQ(frame.tabs().count(), 1);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_FALSE(frame.exitProgram()) << "Cancel keeps the program running";
    EXPECT_EQ(frame.tabs().count(), 1);

    // Save with a chooser that is cancelled keeps it too; Discard lets it go.
    answer = SaveAnswer::Save;
    editor->chooseSavePath = [] { return QString(); };
    frame.commands().dispatch(kCmdCloseTab);
    EXPECT_EQ(frame.tabs().count(), 1);
    answer = SaveAnswer::Discard;
    frame.commands().dispatch(kCmdCloseTab);
    EXPECT_EQ(frame.tabs().count(), 0);
}

TEST_F(EditorTabTest, ColourBarRecoloursTheSelectionAndSendsCodesToAConnectedTab)
{
    frame.commands().dispatch(kCmdNewAnsiFile);
    TelnetConn *doc = current();
    Keys("abcd");
    doc->selStart = {1, 0};
    doc->selEnd = {3, 0};
    ColourBar *bar = editor->colourBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->sendButton()->isEnabled()) << "sending is for connected tabs";
    SwatchPopup *popup = bar->openPopup(BarPart::Background);
    ASSERT_EQ(popup->height(), 8 * SwatchPopup::kItemHeight);
    QTest::mouseRelease(popup, Qt::LeftButton, {}, QPoint(10, 5 * SwatchPopup::kItemHeight + 3));
    EXPECT_EQ(editor->bar().barBg, 5);
    EXPECT_EQ(doc->screen.line(0)->attrAt(0), 0x07);
    EXPECT_EQ(doc->screen.line(0)->attrAt(1), 0x57);
    EXPECT_EQ(doc->screen.line(0)->attrAt(2), 0x57);
    EXPECT_EQ(doc->screen.line(0)->attrAt(3), 0x07);
    EXPECT_EQ(doc->screen.curAttr, 0x57);
    // The blink box by its hot key command: the selected cells start blinking, colours kept.
    frame.commands().dispatch(kCmdColourBarBlink);
    EXPECT_TRUE(editor->bar().barBlink);
    frame.commands().refresh();
    EXPECT_TRUE(frame.commands().action(kCmdColourBarBlink)->isChecked()) << "the menu's check mark follows";
    EXPECT_EQ(doc->screen.line(0)->attrAt(1), 0xD7);
    EXPECT_EQ(doc->screen.line(0)->attrAt(0), 0x07);
    frame.commands().dispatch(kCmdColourBarBlink);
    EXPECT_EQ(doc->screen.line(0)->attrAt(1), 0x57);
    frame.commands().refresh();
    EXPECT_FALSE(frame.commands().action(kCmdColourBarBlink)->isChecked());

    auto *host = new TelnetConn;
    host->state = kStateConnected;
    host->name = "host";
    host->InitScreen(false);
    std::string sent;
    host->rawSink = [&](const uint8_t *d, size_t n) { sent.append(reinterpret_cast<const char *>(d), n); };
    frame.switchToTab(frame.addTab(*host));
    EXPECT_TRUE(bar->sendButton()->isEnabled());
    editor->bar().barFg = 9;
    editor->bar().barBg = 2;
    frame.commands().dispatch(kCmdColourBarSend);
    frame.commands().dispatch(kCmdSendColourReset);
    EXPECT_EQ(sent, "\x15[1;31;42m\x15[m");
    EXPECT_EQ(host->screen.curAttr, 0x07) << "the bar does not touch a terminal's screen";
}

TEST_F(EditorTabTest, ClearGivesFortyEightBlankLines)
{
    frame.commands().dispatch(kCmdNewAnsiFile);
    Keys("text");
    for (int i = 0; i < 60; ++i) Key(Qt::Key_Return);
    TelnetConn *doc = current();
    ASSERT_GT(doc->screen.lineCount, 48) << doc->screen.cursorY << " " << doc->screen.cursorX;
    frame.commands().dispatch(kCmdClearAnsiFile);
    EXPECT_EQ(doc->screen.lineCount, 48);
    EXPECT_EQ(doc->screen.cursorY, 0);
    EXPECT_EQ(doc->screen.line(0)->charAt(0), ' ');
}

} // namespace
} // namespace vetra
