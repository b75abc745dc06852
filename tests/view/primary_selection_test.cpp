// The X11 primary selection on a real X server: selecting with the mouse offers the text to other
// programs' middle clicks, whatever autoCopy says of the clipboard, and a middle click in the view
// pastes the primary selection to the host through the paste path.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

#include "conn/TelnetConn.h"
#include "formats/AppConfig.h"
#include "platform/CommandIds.h"
#include "view/BbsView.h"
#include "view/ViewClipboard.h"

#include "WaitFor.h"
#include "XvfbChild.h"

namespace vetra {
namespace {

using namespace vetra::test;

#define CHILD_EXPECT(cond)                                                                                   \
    do {                                                                                                   \
        if (!(cond)) {                                                                                     \
            std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond);                        \
            std::exit(kChildFailed);                                                                       \
        }                                                                                                  \
    } while (0)

TEST(PrimarySelectionOnX11, Run)
{
    if (!InXvfbChild()) GTEST_SKIP() << "runs only on the test's own X server";
    QClipboard *clipboard = QGuiApplication::clipboard();
    CHILD_EXPECT(clipboard->supportsSelection());

    AppConfig config;
    config.autoCopy = false;
    config.fontFollowsWindow = false;
    TelnetConn conn;
    conn.state = kStateConnected;
    conn.InitScreen(false);
    std::string sent;
    conn.rawSink = [&](const uint8_t *d, size_t n) { sent.append(reinterpret_cast<const char *>(d), n); };
    BbsView view(config);
    view.resize(800, 600);
    view.SetConnection(&conn);
    view.show();
    CHILD_EXPECT(QTest::qWaitForWindowExposed(&view));

    const std::string text = "\xD6\xD0\xCE\xC4 BBS"; // 中文 BBS
    for (size_t i = 0; i < text.size(); ++i) conn.screen.line(conn.screen.viewTop)->setCell(int(i), uint8_t(text[i]), kDefaultAttr);
    clipboard->setText("kept");
    const ViewGeometry &g = view.geometry();
    auto cell = [&](int col) { return QPoint(g.originX + col * g.cellWidth + 1, g.originY + g.cellHeight / 2); };
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, cell(0));
    QTest::mouseMove(&view, cell(8));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, cell(8));
    CHILD_EXPECT(WaitFor([&] { return clipboard->text(QClipboard::Selection) == QString::fromUtf8("中文 BBS"); }));
    CHILD_EXPECT(clipboard->text() == "kept"); // autoCopy off: the clipboard is the user's

    // The same text pasted from the clipboard is what a middle click must send.
    clipboard->setText(QString::fromUtf8("粘贴\nline"));
    view.handleCommand(kCmdPaste);
    const std::string pasted = sent;
    CHILD_EXPECT(pasted.rfind("\xD5\xB3\xCC\xF9", 0) == 0); // 粘贴 in GBK
    clipboard->setText(QString::fromUtf8("粘贴\nline"), QClipboard::Selection);
    clipboard->setText("other");
    sent.clear();
    QTest::mouseClick(&view, Qt::MiddleButton, Qt::NoModifier, cell(20));
    CHILD_EXPECT(sent == pasted);

    conn.state = kStateClosed; // nothing goes to a closed connection
    sent.clear();
    QTest::mouseClick(&view, Qt::MiddleButton, Qt::NoModifier, cell(20));
    CHILD_EXPECT(sent.empty());
    std::exit(kChildPassed);
}

TEST(PrimarySelectionOnX11, SelectionAndMiddleClick)
{
    if (InXvfbChild()) GTEST_SKIP();
    if (!HaveXvfb()) GTEST_SKIP() << "needs Xvfb";
    EXPECT_EQ(RunOnOwnXvfb("PrimarySelectionOnX11.Run"), kChildPassed);
}

// Offscreen there is no primary selection: selecting still works and nothing is pasted.
TEST(PrimarySelectionElsewhere, NothingChanges)
{
    if (InXvfbChild()) GTEST_SKIP();
    WritePrimarySelection("x");
    EXPECT_EQ(ReadPrimarySelection(), "");
}

// Lines copied here reach other programs with LF ends; reading turns them back into CR LF.
TEST(ClipboardLineEnds, CopiedLinesEndInLf)
{
    if (InXvfbChild()) GTEST_SKIP();
    ASSERT_TRUE(WriteClipboard("a\r\n\x1b[1;31mb\x1b[m\r\n\r\nc"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("a\n\x1b[1;31mb\x1b[m\n\nc"));
    EXPECT_EQ(ReadClipboard(), "a\r\n\x1b[1;31mb\x1b[m\r\n\r\nc");
}

} // namespace
} // namespace vetra
