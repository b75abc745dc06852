// The site options page, the key map editor and the auto-reply page as the user drives them,
// down to what reaches a live connection and what the site's file holds.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <optional>

#include "conn/KeyMap.h"
#include "conn/VirtualKey.h"
#include "core/AppPaths.h"
#include "core/CodePage.h"
#include "formats/Password.h"
#include "formats/SiteFile.h"
#include "options/AutoReplyPage.h"
#include "options/KeyCaptureEdit.h"
#include "options/KeyMapEditorDialog.h"
#include "options/OptionWidgets.h"
#include "options/SiteOptionsPage.h"
#include "options/SiteSettingsSheet.h"
#include "options/BoardOptionsPage.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include "support/ConnFixture.h"
#include "support/LoopbackHost.h"
#include "WaitFor.h"
#include "view/BbsView.h"

using namespace vetra;
using namespace vetra::test;
namespace fs = std::filesystem;

namespace {

// Drives real option widgets and checks three outcomes: the settings a page hands back, the files
// on disk and the bytes a loopback host receives. Most tests follow one path: fill in fields, call
// applyPage() or accept the sheet, then build a second page or reload the file to prove the value
// survives the round trip. Hooks such as askName, confirm, error and ask stand in for message
// boxes, and ScriptedAsker for password prompts. Modal sheets are driven from a zero-delay timer
// queued before the blocking call. Key map tests work on files under the fixture's program folder,
// which SetUp has to fill before a page is built.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// A program folder of its own holding a copy of the shipped key maps, so editing them is safe.
class SitePagesTest : public ConnFixture {
protected:
    // The base SetUp runs first, and the folders are then built under dir. Each test gets a fresh
    // copy of the key maps, so a map one test renames or deletes is back for the next.
    void SetUp() override
    {
        ConnFixture::SetUp();
        program = dir.path().string() + "/program/";
        fs::create_directories(program);
        // Without the recursive option fs::copy takes the files directly inside the folder and
        // leaves out nested folders, so a key map kept in a subfolder would not reach the tests.
        fs::copy(std::string(VETRA_SOURCE_DIR) + "/data/dist/keyboard", program + "keyboard");
        SetAppPaths({program, dir.path().string() + "/"});
    }

    // Ends with a slash, because file names are made by plain concatenation, as in program +
    // "keyboard/Mud".
    std::string program;
};

// Answers the password dialogs from a script; counts what was asked.
struct ScriptedAsker : PasswordAsker {
    // Used from the front, one per question. A test that expects a password and its confirmation
    // must queue two entries.
    std::vector<std::optional<std::string>> answers;
    std::vector<std::string> captions;
    int mismatches = 0;
    // Records the caption, then hands out the next queued answer. The caption arrives in GBK and
    // is converted so that it can be compared with the UTF-8 literals of this source.
    std::optional<std::string> askOnce(const std::string &caption) override
    {
        captions.push_back(GbkToUtf8(caption));
        // An exhausted script answers with nullopt. The check has to precede front() and erase(),
        // which are undefined on an empty vector.
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    void showMismatch() override { ++mismatches; }
};

TEST_F(SitePagesTest, SitePageClampsAndStoresTheConversionByte)
{
    SiteSettings s;
    s.keyMapName = "Default";
    SiteOptionsPage page(s);
    EXPECT_EQ(page.keyMapList()->currentText(), "Default");
    EXPECT_FALSE(page.keyMapButton(2)->isEnabled()); // "改名" and "删除" never for "Default"
    EXPECT_FALSE(page.keyMapButton(3)->isEnabled());
    // Both sizes are out of range on purpose: 10 rows must come back as 24 and 300 columns as 160.
    page.rowsField()->setValueText("10");
    page.columnsField()->setValueText("300");
    // The two list indexes share one byte, display in the low four bits and input in the high
    // four: 2 + 1 * 16 = 0x12.
    page.displayConversionList()->setCurrentIndex(2); // "繁体转简体"
    page.inputConversionList()->setCurrentIndex(1);   // "简体转繁体"
    // Typed as four visible characters. Each "^[" pair becomes the single byte 0x1B, so two bytes
    // are stored, and a page built from them must show the four characters again.
    page.escList()->setEditText("^[^[");
    page.applyPage();
    EXPECT_EQ(page.settings().rows, 24);
    EXPECT_EQ(page.settings().columns, 160);
    EXPECT_EQ(page.settings().conversion, 0x12);
    EXPECT_EQ(page.settings().escReplacement, "\x1B\x1B");
    SiteOptionsPage again(page.settings());
    EXPECT_EQ(again.escList()->currentText(), "^[^[");
    EXPECT_EQ(again.displayConversionList()->currentText(), U("繁体转简体"));
}

// Files a host sends: the site's folder and its answer, kept in its extras; a site that asks
// shows 询问 and lands files in ~/Downloads (an empty folder).
TEST_F(SitePagesTest, SitePageKeepsTheDownloadChoices)
{
    SiteSettings s;
    s.extras.downloads = SiteExtras::kDownloadsRefused;
    SiteOptionsPage page(s);
    EXPECT_EQ(page.downloadsList()->currentText(), U("拒绝"));
    EXPECT_EQ(page.downloadFolderField()->text(), "");
    // The list index is the stored value itself, so the order of the list's items has to match the
    // SiteExtras constants.
    page.downloadsList()->setCurrentIndex(SiteExtras::kDownloadsAllowed);
    // The blanks at both ends must be trimmed before the path is stored.
    page.downloadFolderField()->setText(U(" /下载/站点 "));
    page.applyPage();
    EXPECT_EQ(page.settings().extras.downloads, SiteExtras::kDownloadsAllowed);
    EXPECT_EQ(page.settings().extras.downloadFolder, "/下载/站点");
    SiteOptionsPage again(page.settings());
    EXPECT_EQ(again.downloadsList()->currentText(), U("总是接收"));
    EXPECT_EQ(again.downloadFolderField()->text(), U("/下载/站点"));
    SiteSettings damaged;
    damaged.extras.downloads = 7; // a hand-edited file
    // A value the list has no item for, here 7, falls back to the asking choice instead of leaving
    // the list without a selection.
    SiteOptionsPage fallback(damaged);
    EXPECT_EQ(fallback.downloadsList()->currentText(), U("询问"));
}

// Each case runs one page through its whole life: show what was learned, apply it untouched, press
// the redetect button, apply again. The editor and the other screens are learned separately, so
// the cases mix known and unknown values.
TEST_F(SitePagesTest, SitePageShowsTheLearnedDoubleByteStepAndResetsIt)
{
    const int32_t byChar = SiteExtras::kDbcsStepByCharacter, byByte = SiteExtras::kDbcsStepByByte,
                  unknown = SiteExtras::kDbcsStepUnknown;
    struct Case {
        // What the site holds before the page opens: editor goes into dbcsStepEditor, rest into
        // dbcsStep.
        int32_t editor, rest;
        const char *says; // the label's second and third lines
        // What an untouched page must give back. It differs from the input in the last case, where
        // 7 and -1 both turn into the unknown value.
        int32_t keptEditor, keptRest;
    } cases[] = {
        {byChar, byByte, "文章编辑器里按整个汉字移动，只送一次；\n其他画面按字节移动，送两次。", byChar, byByte},
        {unknown, byChar, "文章编辑器里尚未检测，下次按键时检测；\n其他画面按整个汉字移动，只送一次。", unknown, byChar},
        {unknown, unknown, "文章编辑器里尚未检测，下次按键时检测；\n其他画面尚未检测，下次按键时检测。", unknown, unknown},
        {7, -1, "文章编辑器里尚未检测，下次按键时检测；\n其他画面尚未检测，下次按键时检测。", unknown, unknown}, // hand-edited
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says);
        SiteSettings s;
        s.extras.dbcsStepEditor = c.editor;
        s.extras.dbcsStep = c.rest;
        SiteOptionsPage page(s);
        // Compares the end of the text, because the label has a first line that the cases leave
        // out.
        EXPECT_TRUE(page.dbcsStepLabel()->text().endsWith(U(c.says))) << page.dbcsStepLabel()->text().toStdString();
        // Worked out from the kept values, not the raw ones: 7 and -1 count as unknown, so that
        // case has nothing to reset and the button must be disabled. One known value of the two is
        // enough to enable it.
        const bool resettable = c.keptEditor != unknown || c.keptRest != unknown;
        EXPECT_EQ(page.dbcsRedetectButton()->isEnabled(), resettable);
        page.applyPage();
        // Untouched, what was learned stays; an unreadable value becomes "not known".
        EXPECT_EQ(page.settings().extras.dbcsStepEditor, c.keptEditor);
        EXPECT_EQ(page.settings().extras.dbcsStep, c.keptRest);
        // A disabled button ignores clicks, so the reset steps make sense just for cases with
        // something learned.
        if (!resettable) continue;
        QTest::mouseClick(page.dbcsRedetectButton(), Qt::LeftButton);
        // The click disables the button at once, while the settings are read after the next
        // applyPage().
        EXPECT_FALSE(page.dbcsRedetectButton()->isEnabled());
        page.applyPage();
        EXPECT_EQ(page.settings().extras.dbcsStepEditor, unknown);
        EXPECT_EQ(page.settings().extras.dbcsStep, unknown);
    }
}

TEST_F(SitePagesTest, SitePageControlsDoNotOverlap)
{
    SiteOptionsPage page{SiteSettings{}};
    // Takes the page's own size hint but at least 900 by 700, so the groups are checked with room
    // to spread out.
    page.resize(page.sizeHint().expandedTo(QSize(900, 700)));
    page.show();
    // Lets the pending show and layout events run. Before that the children may still have their
    // initial geometry, and comparing it would say nothing about the real layout.
    QApplication::processEvents();
    // Every control of a group against every other of the same group, in the page's coordinates.
    for (QGroupBox *group : page.findChildren<QGroupBox *>()) {
        // Rectangles are mapped to the page, since a widget's own position is relative to its
        // parent.
        std::vector<std::pair<QWidget *, QRect>> shown;
        for (QWidget *w : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisible()) shown.emplace_back(w, QRect(w->mapTo(&page, QPoint(0, 0)), w->size()));
        // Starting j at i + 1 compares each pair once and no control with itself. Neighbours that
        // merely touch pass: a QRect covering columns 0 to 9 does not intersect one covering 10 to
        // 19.
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
                    << group->title().toStdString() << ": " << shown[i].first->metaObject()->className() << " '"
                    << shown[i].first->property("text").toString().toStdString() << "' over "
                    << shown[j].first->metaObject()->className() << " '" << shown[j].first->property("text").toString().toStdString() << "'";
    }
}

TEST_F(SitePagesTest, SitePageKeepsTheLoginScript)
{
    SiteSettings s;
    s.extras.loginScript = "/old/login.js";
    SiteOptionsPage page(s);
    EXPECT_EQ(page.loginScriptField()->text(), "/old/login.js");
    page.loginScriptField()->setText(U("  /脚本/签到.js "));
    page.scriptOutputField()->setText(U("/存档"));
    page.applyPage();
    EXPECT_EQ(page.settings().extras.loginScript, "/脚本/签到.js");
    EXPECT_EQ(page.settings().extras.scriptOutput, "/存档");
    SiteOptionsPage again(page.settings());
    EXPECT_EQ(again.scriptOutputField()->text(), U("/存档"));
    // The same page is applied a second time with the field empty. This must store an empty string
    // and not leave the earlier path in place, or a login script could not be removed.
    page.loginScriptField()->clear();
    page.applyPage();
    EXPECT_EQ(page.settings().extras.loginScript, "");
}

// Shown, the page lays every row out on its own: no two controls drawn over each other (a row
// given the grid cell of another hides both).
TEST_F(SitePagesTest, SitePageRowsDoNotOverlap)
{
    SiteSettings s;
    SiteOptionsPage page(s);
    // Uses the size hint alone, without the minimum of the group test, so rows are checked at the
    // tightest size the page asks for.
    page.resize(page.sizeHint());
    page.show();
    QApplication::processEvents();
    std::vector<QWidget *> leaves;
    // Keeps visible widgets without child widgets. A container lies under its own children and
    // would report an overlap with each of them; an editable combo box is represented by the line
    // edit inside it.
    for (QWidget *w : page.findChildren<QWidget *>())
        if (w->isVisible() && !w->isWindow() && w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
            leaves.push_back(w);
    // Guards the loops below: with few or no visible widgets they would compare next to nothing
    // and the test would pass without checking the layout.
    ASSERT_GT(leaves.size(), 20u);
    // Names a widget in the failure message: its text for labels and buttons, its class name for
    // the rest.
    auto text = [](QWidget *w) {
        if (auto *l = qobject_cast<QLabel *>(w)) return l->text().toStdString();
        if (auto *b = qobject_cast<QAbstractButton *>(w)) return b->text().toStdString();
        return std::string(w->metaObject()->className());
    };
    // Compares across the whole page, so it also catches a control of one group lying over a
    // control of another.
    for (size_t i = 0; i < leaves.size(); ++i)
        for (size_t j = i + 1; j < leaves.size(); ++j) {
            const QRect a(leaves[i]->mapTo(&page, QPoint(0, 0)), leaves[i]->size());
            const QRect b(leaves[j]->mapTo(&page, QPoint(0, 0)), leaves[j]->size());
            EXPECT_FALSE(a.intersects(b)) << text(leaves[i]) << " overlaps " << text(leaves[j]);
        }
}

TEST_F(SitePagesTest, SitePageCarriesTheCodePage)
{
    SiteSettings s;
    // Starts with both conversions set, so the zeros expected after the code page changes show a
    // real reset.
    s.setConversion(2, 1);
    SiteOptionsPage page(s);
    EXPECT_EQ(page.codePageList()->currentIndex(), 0) << "GB, as older sites read";
    // Setting the index from code does not emit activated, which Qt keeps for user interaction, so
    // the signal is raised by hand on the next line.
    page.codePageList()->setCurrentIndex(1);
    emit page.codePageList()->activated(1); // as a user's choice reports it
    EXPECT_EQ(page.displayConversionList()->currentIndex(), 0);
    page.applyPage();
    EXPECT_EQ(page.settings().extras.codePage, SiteCodePage::Big5);
    EXPECT_EQ(page.settings().conversion, 0);
    SiteOptionsPage again(page.settings());
    EXPECT_EQ(again.codePageList()->currentText(), U("Big5 繁体 (UAO)"));
}

TEST_F(SitePagesTest, KeyMapButtonsMakeRenameAndDeleteFiles)
{
    SiteOptionsPage page(SiteSettings{});
    std::vector<QString> names = {"", "Mud"}; // an empty name is asked again
    // Replaces the name prompt and uses up the queued names. Once they run out it returns nullopt,
    // which also ends the repeated asking.
    page.askName = [&](const QString &) -> std::optional<QString> {
        if (names.empty()) return std::nullopt;
        QString n = names.front();
        names.erase(names.begin());
        return n;
    };
    int edited = 0;
    // Stands in for the editor dialog and saves the map unchanged; this save is what puts the new
    // file on disk.
    page.editKeyMap = [&](KeyMap &map) {
        ++edited;
        EXPECT_EQ(map.name, "Mud");
        EXPECT_FALSE(map.entries.empty()); // a copy of "Default"
        return SaveKeyMap(map);
    };
    // One click uses both names: the empty one is rejected and asked again, then "Mud" is taken.
    // The editor still opens a single time.
    page.keyMapButton(0)->click();
    EXPECT_EQ(edited, 1);
    EXPECT_TRUE(fs::exists(program + "keyboard/Mud"));
    EXPECT_EQ(page.keyMapList()->currentText(), "Mud");
    EXPECT_TRUE(page.keyMapButton(2)->isEnabled());

    names = {"Mud2"};
    page.keyMapButton(2)->click();
    EXPECT_TRUE(fs::exists(program + "keyboard/Mud2"));
    EXPECT_FALSE(fs::exists(program + "keyboard/Mud"));
    EXPECT_EQ(page.keyMapList()->currentText(), "Mud2");

    // Held by a connection: the file stays and the page says why.
    KeyMap *held = LoadKeyMap("Mud2");
    // The connection need not succeed, so a port that refuses is enough; the test needs an object
    // that holds a key map.
    TelnetConn *conn = Open("127.0.0.1", std::to_string(RefusedPort()));
    ASSERT_NE(conn, nullptr);
    // The map the connection already holds is given back before its pointer is overwritten,
    // otherwise that hold would never be released. The one from LoadKeyMap passes to the
    // connection, so the test does not release it itself.
    ReleaseKeyMap(conn->keyMap);
    conn->keyMap = held;
    std::vector<QString> errors;
    page.error = [&](const QString &t) { errors.push_back(t); };
    // Agrees to the exact question and no other, so a different prompt would leave the file
    // undeleted and fail the checks below.
    page.confirm = [](const QString &q) { return q == QString::fromUtf8("确实要删除?"); };
    page.keyMapButton(3)->click();
    EXPECT_EQ(errors, std::vector<QString>{U("无法删除，可能此键盘映射正在使用中")});
    EXPECT_TRUE(fs::exists(program + "keyboard/Mud2"));
    // Destroying the connection gives up its hold on "Mud2". The same click that was refused
    // before now removes the file, and the list falls back to "Default".
    conn->Destroy();
    page.keyMapButton(3)->click();
    EXPECT_FALSE(fs::exists(program + "keyboard/Mud2"));
    EXPECT_EQ(page.keyMapList()->currentText(), "Default");
}

TEST_F(SitePagesTest, KeyMapEditorRefusesIncompleteAndDuplicateKeys)
{
    KeyMap map;
    map.name = "T";
    KeyMapEntry e;
    e.vk = vk::kF5;
    e.setBytes("\x1b[15~");
    map.entries = {e};
    KeyMapEditorDialog dialog(map);
    EXPECT_EQ(dialog.windowTitle(), U("编辑键盘按键映射：T"));
    std::vector<QString> errors;
    dialog.error = [&](const QString &t) { errors.push_back(t); };
    // The first click turns the dialog to editing: the new and delete buttons become save and
    // cancel, and the list and OK are disabled until one of them ends the edit.
    dialog.newButton()->click();
    EXPECT_EQ(dialog.newButton()->text(), U("保存"));
    EXPECT_EQ(dialog.deleteButton()->text(), U("取消"));
    EXPECT_FALSE(dialog.list()->isEnabled());
    EXPECT_FALSE(dialog.buttons()->button(QDialogButtonBox::Ok)->isEnabled());
    dialog.newButton()->click(); // nothing typed
    // F5 is already in the map. A value is typed as well, so the second refusal is about the
    // repeated key and not about a missing field.
    QTest::keyClick(dialog.keyField(), Qt::Key_F5);
    QTest::keyClicks(dialog.valueField(), "^[[X");
    dialog.newButton()->click();
    // The order matters: the empty save gives the first message, the repeated F5 the second.
    // Neither adds a row.
    EXPECT_EQ(errors, (std::vector<QString>{U("设置不完整!"), U("指定的按键已经存在，无法重复指定!")}));
    EXPECT_EQ(dialog.list()->topLevelItemCount(), 1);
    dialog.deleteButton()->click(); // "取消"
    EXPECT_TRUE(dialog.list()->isEnabled());
    EXPECT_EQ(dialog.valueField()->text(), "^[[15~"); // the selected row again
}

// A key added in the editor reaches the host of a connection that already holds the map, through
// the terminal view's key handling.
TEST_F(SitePagesTest, KeyMapEditedInTheDialogReachesALiveConnection)
{
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText());
    ASSERT_NE(conn, nullptr);
    ASSERT_EQ(conn->keyMap->name, "Default");
    AppConfig viewConfig;
    viewConfig.fontFollowsWindow = false;
    BbsView view(viewConfig);
    view.resize(800, 600);
    view.SetConnection(conn);

    // Built from the live connection's settings, so the edit button opens the "Default" map that
    // the connection holds.
    SiteOptionsPage page(conn->settings);
    // Runs the real dialog without exec(): its buttons are clicked directly, and accepting still
    // sets result(), which tells the page whether the edit was confirmed.
    page.editKeyMap = [](KeyMap &map) {
        KeyMapEditorDialog dialog(map);
        dialog.newButton()->click();
        QTest::keyClick(dialog.keyField(), Qt::Key_F12, Qt::ShiftModifier);
        EXPECT_EQ(dialog.keyField()->text(), "Shift+F12");
        // Typed as seven characters and stored as six bytes, the "^M" becoming one carriage
        // return.
        QTest::keyClicks(dialog.valueField(), "hello^M");
        dialog.newButton()->click();
        dialog.buttons()->button(QDialogButtonBox::Ok)->click();
        return dialog.result() == QDialog::Accepted;
    };
    page.keyMapButton(1)->click(); // "编辑"

    // The connection was opened before the edit and is not reloaded here, so the key works just
    // when the edit changed the map already in use.
    QTest::keyClick(&view, Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_TRUE(host.WaitForReceived("hello\r"));
    // The file holds it too, for connections made later.
    bool found = false;
    // The inner lambda is called on the spot and returns the file's raw bytes. Binary mode keeps
    // the platform from translating line endings before the parser sees them.
    for (const KeyMapEntry &e : ParseKeyMapFile([&] {
             std::ifstream in(program + "keyboard/Default", std::ios::binary);
             return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         }()))
        found |= e.vk == vk::kF12 && e.flags == kKeyShift && e.bytes() == "hello\r";
    EXPECT_TRUE(found);
    // Detaches the view while the connection still exists, so it is not left pointing at it during
    // teardown.
    view.SetConnection(nullptr);
}

// The "看板浏览" page: its fields go into the site's extras on OK, over what the site options page
// left, and its word lists are one word a line.
TEST_F(SitePagesTest, BoardPageStoresBrowsingAndWordLists)
{
    // Five lines give two words: the blanks around the first SYSOP and the carriage return after
    // the second word are trimmed, the empty and tab-only lines are dropped, and the repeated
    // SYSOP is kept once.
    EXPECT_EQ(BoardOptionsModel::Words(" SYSOP \n\n测试\r\nSYSOP\n\t"), (std::vector<std::string>{"SYSOP", "测试"}));
    EXPECT_EQ(BoardOptionsModel::Lines({"a", "b"}), "a\nb");

    SiteSettings site;
    site.rows = 30;
    site.extras.highlightWords = {"guest"};
    std::string password;
    ScriptedAsker asker;
    SiteSettingsSheet sheet(U("站点设置"), site, {}, password, asker);
    BoardOptionsPage *page = sheet.boardPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->browsingBox()->isChecked());
    EXPECT_EQ(page->highlightEdit()->toPlainText(), "guest");
    EXPECT_EQ(page->colourList()->currentIndex(), 4);
    EXPECT_TRUE(page->previewBox()->isChecked());
    page->previewBox()->setChecked(false);
    page->browsingBox()->setChecked(false);
    page->byLineButton()->setChecked(true);
    page->highlightEdit()->setPlainText(U("guest\n 三十頁 \n"));
    page->colourList()->setCurrentIndex(1);
    page->hiddenEdit()->setPlainText("spam");
    // Changes a field on the other page of the same sheet, so accept() has to merge both pages
    // into one result without either overwriting the other.
    sheet.sitePage()->rowsField()->setValueText("40");
    sheet.accept();
    const SiteSettings &out = sheet.settings();
    EXPECT_EQ(out.rows, 40); // the site options page's field is kept
    EXPECT_FALSE(out.extras.mouseBrowsing);
    EXPECT_FALSE(out.extras.imagePreviews);
    EXPECT_FALSE(out.extras.wheelByPage);
    EXPECT_EQ(out.extras.highlightWords, (std::vector<std::string>{"guest", "三十頁"}));
    EXPECT_EQ(out.extras.highlightColour, 1);
    EXPECT_EQ(out.extras.hiddenPushWords, std::vector<std::string>{"spam"});
}

// Command 32874: the sheet's OK reaches the connection at once: its file, screen size and the
// window size sent to the host.
TEST_F(SitePagesTest, CurrentConnectionSettingsApplyOnOk)
{
    LoopbackHost host;
    const std::string path = SiteFile(SiteSettings{});
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), path);
    ASSERT_NE(conn, nullptr);
    std::string password;
    ScriptedAsker asker;
    // Has to be queued before EditConnectionSettings, which blocks in the sheet's own event loop.
    // The timer fires inside that loop, when the sheet is the active modal widget.
    QTimer::singleShot(0, [] {
        auto *sheet = qobject_cast<SiteSettingsSheet *>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->windowTitle(), QString::fromUtf8("修改当前连线的设置数值"));
        sheet->sitePage()->rowsField()->setValueText("30");
        QTest::keyClick(sheet, Qt::Key_Return);
    });
    ASSERT_TRUE(EditConnectionSettings(nullptr, *conn, password, asker));
    EXPECT_EQ(conn->settings.rows, 30);
    EXPECT_EQ(conn->screen.rows, 30);
    // A telnet window size message: 0x0050 is 80 columns and 0x001e is 30 rows, between the
    // subnegotiation start and end. The length 9 is given because the text contains zero bytes, at
    // which a plain literal would be cut off.
    EXPECT_TRUE(host.WaitForReceived(std::string("\xff\xfa\x1f\x00\x50\x00\x1e\xff\xf0", 9)));
    SiteSettings stored;
    AutoReplyList replies;
    ASSERT_TRUE(loadSiteSettings(path, SiteSettings{}, stored, replies, {password, &asker}));
    EXPECT_EQ(stored.rows, 30);
}

// The current connection's sheet shows the site's replies as stored, not the run's worn copy: a
// login answered once (and so dropped from the run) and a count already used stay in the file
// after OK. Left untouched, the run keeps its counts; edited, the run takes the edited list.
TEST_F(SitePagesTest, CurrentConnectionSheetKeepsTheStoredReplies)
{
    LoopbackHost host;
    const AutoReplyList stored = {{"login:", " guest^M", 1, 1}, {"menu", " x", 3, 0}};
    const std::string path = SiteFile(SiteSettings{}, stored);
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), path);
    ASSERT_NE(conn, nullptr);
    // One send triggers both entries: "login:" is answered and leaves the run's list, while "menu"
    // is counted down from 3 to 2 without a reply.
    host.Send("login:menu");
    ASSERT_TRUE(host.WaitForReceived("guest\r"));
    // The count may change after the reply has reached the host, so the test waits for this state
    // before it opens the sheet.
    ASSERT_TRUE(WaitFor([&] { return conn->autoReplies.size() == 1 && conn->autoReplies[0].startAt == 2; }));
    std::string password;
    ScriptedAsker asker;
    // Reads the file afresh on each call, so the checks see what was written and not a copy in
    // memory.
    auto fileReplies = [&] {
        SiteSettings s;
        AutoReplyList replies;
        EXPECT_TRUE(loadSiteSettings(path, SiteSettings{}, s, replies, {password, &asker}));
        return replies;
    };

    int shown = 0;
    // Changes the rows field and leaves the replies alone. The sheet must list both stored entries
    // although the run has one left.
    QTimer::singleShot(0, [&] {
        auto *sheet = qobject_cast<SiteSettingsSheet *>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        shown = sheet->replyPage()->list()->count();
        sheet->sitePage()->rowsField()->setValueText("30");
        QTest::keyClick(sheet, Qt::Key_Return);
    });
    ASSERT_TRUE(EditConnectionSettings(nullptr, *conn, password, asker));
    EXPECT_EQ(shown, 2);
    const AutoReplyList kept = fileReplies();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].trigger, "login:");
    EXPECT_EQ(kept[1].startAt, 3);
    ASSERT_EQ(conn->autoReplies.size(), 1u); // the answered login stays answered in this run
    EXPECT_EQ(conn->autoReplies[0].startAt, 2);

    QTimer::singleShot(0, [&] {
        auto *sheet = qobject_cast<SiteSettingsSheet *>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        AutoReplyPage &page = *sheet->replyPage();
        // Agrees to the delete question through the hook, so no second modal box opens inside the
        // timer callback.
        page.ask = [](const std::string &, const std::string &) { return true; };
        page.list()->setCurrentRow(1);
        page.deleteButton()->click(); // "删除 (&D)" the "menu" entry
        QTest::keyClick(sheet, Qt::Key_Return);
    });
    ASSERT_TRUE(EditConnectionSettings(nullptr, *conn, password, asker));
    ASSERT_EQ(fileReplies().size(), 1u);
    ASSERT_EQ(conn->autoReplies.size(), 1u);
    // The size was 1 before the edit too, so the trigger is the telling check: the run held "menu"
    // and now holds "login:", taken from the edited list.
    EXPECT_EQ(conn->autoReplies[0].trigger, "login:"); // the edited list, from its stored counts
}

// A protected reply set on the page is stored enciphered and reads back only with its password.
TEST_F(SitePagesTest, ProtectedReplySetAndReadBackWithItsPassword)
{
    std::string password;
    ScriptedAsker asker;
    // Two equal answers, one for the password and one for its confirmation.
    asker.answers = {"ab", "ab"};
    SiteSettingsSheet sheet(U("站点设置"), SiteSettings{}, {}, password, asker);
    sheet.show();
    AutoReplyPage &page = *sheet.replyPage();
    page.firstButton()->click(); // "新建 (&A)"
    EXPECT_FALSE(sheet.sheetButtonsEnabled());
    EXPECT_EQ(page.firstButton()->text(), U("保存 (&S)"));
    EXPECT_EQ(page.deleteButton()->text(), U("取消 (&N)"));
    EXPECT_EQ(page.startField()->text(), "1");
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_TRUE(sheet.isVisible()); // held while editing
    QTest::keyClicks(page.triggerField(), "login:");
    QTest::keyClicks(page.replyField(), "guest");
    page.protectBox()->click();
    EXPECT_EQ(asker.captions, (std::vector<std::string>{"输入密码", "再次确认密码"}));
    EXPECT_TRUE(page.protectBox()->isChecked());
    EXPECT_EQ(page.replyField()->toPlainText(), "*****");
    // The sheet writes the chosen password into the caller's string, which saveSiteSettings needs
    // further down to encipher the reply.
    EXPECT_EQ(password, "ab");
    page.firstButton()->click(); // "保存 (&S)"
    EXPECT_TRUE(sheet.sheetButtonsEnabled());
    ASSERT_EQ(page.list()->count(), 1);
    // A new trigger that an existing one begins with is refused (letter case ignored).
    page.firstButton()->click();
    // "LOGIN" is how the stored "login:" begins once case is ignored, so saving is refused and the
    // page stays in editing.
    QTest::keyClicks(page.triggerField(), "LOGIN");
    page.firstButton()->click();
    EXPECT_TRUE(page.model().editing());
    // The refused edit has to be cancelled first, because the sheet's OK is disabled while an
    // entry is being edited.
    page.deleteButton()->click(); // "取消 (&N)"
    sheet.buttons()->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(sheet.result(), QDialog::Accepted);

    const std::string path = dir.file("site");
    ASSERT_TRUE(saveSiteSettings(path, sheet.settings(), sheet.replies(), SiteSettings{}, password));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("guest"), std::string::npos); // never in clear

    // The wrong password comes first and must make the whole load fail; the right one then reads
    // the same file.
    for (const char *typed : {"xy", "ab"}) {
        // Starts empty in each round, so the loader has to ask and cannot reuse the password set
        // on the sheet.
        std::string runPassword;
        ScriptedAsker later;
        later.answers = {typed};
        SiteSettings s;
        AutoReplyList replies;
        const bool read = loadSiteSettings(path, SiteSettings{}, s, replies, {runPassword, &later});
        EXPECT_EQ(read, std::string(typed) == "ab") << typed;
        if (!read) continue;
        ASSERT_EQ(replies.size(), 1u);
        // In memory a protected reply carries a leading asterisk before its clear text, and the
        // page masks it for display.
        EXPECT_EQ(replies[0].reply, "*guest");
        // Shown masked on the page; unchecking with a wrong password keeps it so.
        std::string shownPassword = runPassword;
        ScriptedAsker pageAsker;
        pageAsker.answers = {"zz"};
        AutoReplyPage shown(replies, shownPassword, pageAsker);
        std::vector<std::string> messages;
        shown.show = [&](const std::string &t, const std::string &) { messages.push_back(GbkToUtf8(t)); };
        EXPECT_EQ(shown.replyField()->toPlainText(), "*****");
        shown.modifyButton()->click();
        shown.protectBox()->click();
        EXPECT_TRUE(shown.protectBox()->isChecked());
        EXPECT_EQ(messages, std::vector<std::string>{"密码错误!"});
        // The wrong answer was used up by the first click, so the right one is queued for the
        // second. The box now unchecks and the field shows the clear text without the asterisk.
        pageAsker.answers = {"ab"};
        shown.protectBox()->click();
        EXPECT_FALSE(shown.protectBox()->isChecked());
        EXPECT_EQ(shown.replyField()->toPlainText(), "guest");
    }
}

} // namespace
