// Frequently used strings: the dialog's rules, the dialog driven as a user would, the file it
// writes, and what a stored string sends to a connection.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QTreeWidget>

#include <filesystem>
#include <functional>

#include "conn/TelnetConn.h"
#include "formats/WholeFile.h"
#include "options/KeyCaptureEdit.h"
#include "options/StoredStrings.h"
#include "options/StringsDialog.h"
#include "platform/CommandIds.h"
#include "support/TempDir.h"

using namespace vetra;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

std::vector<StringPage> ThreeRows()
{
    return {{"P1", {{0, "a"}, {0, "b"}, {0, "c"}}}, {"P2", {{StringOptions(0x70, 8, true, false), "x^M"}}}};
}

std::vector<std::string> Texts(const StringsDialogModel &m)
{
    std::vector<std::string> out;
    for (const StoredString &s : m.rows()) out.push_back(s.text);
    return out;
}

// A new user has no "FUS": the dialog starts with one page to write in, which is kept only when
// something is put in it.
TEST(StringsDialogModel, WithoutPagesThereIsAFirstPageToWriteIn)
{
    StringsDialogModel m({});
    ASSERT_EQ(m.pages().size(), 1u);
    EXPECT_EQ(m.pages()[0].name, kFirstStringPageName);
    EXPECT_EQ(m.currentPage(), 0);
    EXPECT_FALSE(m.changed()) << "an untouched first page is not written";
    ASSERT_TRUE(m.beginNew());
    EXPECT_TRUE(m.fieldsEnabled());
    m.text = "hello";
    EXPECT_EQ(m.save(), StringSaveResult::Saved);
    EXPECT_TRUE(m.changed());
    EXPECT_EQ(Texts(m), std::vector<std::string>{"hello"});
}

TEST(StringsDialogModel, DeletingSelectsTheRowThatTookItsPlace)
{
    struct Case {
        int deleted;
        std::vector<std::string> left;
        int selected;
    } cases[] = {{0, {"b", "c"}, 0}, {1, {"a", "c"}, 1}, {2, {"a", "b"}, 1}};
    for (const Case &c : cases) {
        StringsDialogModel m(ThreeRows());
        m.select(c.deleted);
        ASSERT_TRUE(m.deleteSelected());
        EXPECT_EQ(Texts(m), c.left) << c.deleted;
        EXPECT_EQ(m.selected(), c.selected) << c.deleted;
        EXPECT_EQ(m.text, c.left[size_t(c.selected)]);
        EXPECT_TRUE(m.changed());
    }
}

TEST(StringsDialogModel, NewStringsGoBeforeTheSelectedRowAndEmptyTextIsRefused)
{
    StringsDialogModel m(ThreeRows());
    EXPECT_FALSE(m.changed());
    m.select(1);
    ASSERT_TRUE(m.beginNew());
    EXPECT_EQ(m.firstButtonText(), "保存 (&S)");
    EXPECT_EQ(m.thirdButtonText(), "取消 (&N)");
    EXPECT_FALSE(m.listEnabled());
    EXPECT_EQ(m.save(), StringSaveResult::Empty);
    EXPECT_TRUE(m.editing());
    m.text = "new";
    m.ansiColours = true;
    m.key = 0x71;
    m.modifiers = 4;
    EXPECT_EQ(m.save(), StringSaveResult::Saved);
    EXPECT_EQ(Texts(m), (std::vector<std::string>{"a", "new", "b", "c"}));
    EXPECT_EQ(m.chosen().options, StringOptions(0x71, 4, false, true));
    EXPECT_EQ(m.firstButtonText(), "新建 (&A)");
    // Without a selected row, at the end.
    m.select(-1);
    m.beginNew();
    m.text = "end";
    m.save();
    EXPECT_EQ(Texts(m).back(), "end");
}

TEST(StringsDialogModel, MovesStopAtTheEndsAndTheLastPageStays)
{
    StringsDialogModel m(ThreeRows());
    EXPECT_FALSE(m.moveUp());
    ASSERT_TRUE(m.moveDown());
    EXPECT_EQ(Texts(m), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(m.selected(), 1);
    m.select(2);
    EXPECT_FALSE(m.moveDown());
    EXPECT_FALSE(m.movePageLeft());
    ASSERT_TRUE(m.movePageRight());
    EXPECT_EQ(m.pages()[1].name, "P1");
    EXPECT_EQ(m.currentPage(), 1);
    EXPECT_FALSE(m.movePageRight());
    ASSERT_TRUE(m.deletePage());
    EXPECT_EQ(m.currentPage(), 0); // the new last page
    EXPECT_FALSE(m.canDeletePage());
    EXPECT_FALSE(m.deletePage());
    m.addPage("P3");
    EXPECT_EQ(m.currentPage(), 1);
    EXPECT_EQ(m.selected(), -1);
    EXPECT_EQ(m.pages().size(), 2u);
}

// Opens the dialog of command 32837 on a file, drives it while it runs, and looks at what it wrote.
TEST(StringsDialog, EditsSendAndWritesTheFile)
{
    TempDir dir;
    const std::string path = dir.file("FUS");
    ASSERT_TRUE(SaveStringsFile(path, ThreeRows()));
    WindowPlacement placement{5, 100, 80, 600, 480};
    int reloads = 0;
    std::vector<QString> errors;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<StringsDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), U("按下Enter可送出选定的文字，按下ESC取消 ( 用箭头键上下选字，左右换页 )"));
        d->error = [&](const QString &t) { errors.push_back(t); };
        ASSERT_EQ(d->pageTabs()->count(), 2);
        EXPECT_EQ(d->list()->topLevelItemCount(), 3);
        QTest::keyClick(d->list(), Qt::Key_Right);
        EXPECT_EQ(d->pageTabs()->currentIndex(), 1);
        EXPECT_EQ(d->list()->topLevelItem(0)->text(1), "Ctrl+F1");
        EXPECT_TRUE(d->controlBox()->isChecked());
        QTest::keyClick(d->list(), Qt::Key_Right); // no wrap
        EXPECT_EQ(d->pageTabs()->currentIndex(), 1);
        QTest::keyClick(d->list(), Qt::Key_Left);
        EXPECT_EQ(d->pageTabs()->currentIndex(), 0);

        d->button(0)->click(); // "新建 (&A)"
        EXPECT_FALSE(d->button(3)->isEnabled()); // "送出" and "关闭" wait for the edit
        EXPECT_FALSE(d->list()->isEnabled());
        d->button(0)->click(); // "保存 (&S)" with nothing typed
        EXPECT_EQ(errors, std::vector<QString>{U("尚未输入数据!")});
        QTest::keyClicks(d->editBox(), "hello");
        d->ansiBox()->click();
        QTest::keyClick(d->keyField(), Qt::Key_F3, Qt::AltModifier);
        d->button(0)->click();
        EXPECT_EQ(d->list()->topLevelItem(0)->text(0), "hello");
        EXPECT_EQ(d->list()->topLevelItem(0)->text(1), "Alt+F3");
        QTest::keyClick(d->list(), Qt::Key_Return); // sends the selected row
    });
    std::optional<StoredString> chosen = RunStringsDialog(path, placement, [&] { ++reloads; }, nullptr);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->text, "hello");
    EXPECT_EQ(chosen->kindBits(), 0x80);
    EXPECT_EQ(reloads, 1);
    std::vector<StringPage> written;
    ASSERT_EQ(LoadStringsFile(path, written), StringsFileState::Read);
    ASSERT_EQ(written[0].strings.size(), 4u);
    EXPECT_EQ(written[0].strings[0], (StoredString{StringOptions(0x72, 0x10, false, true), "hello"}));
    const auto keys = BuildStringHotKeys(written);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].command, kCmdStoredStringFirst); // the new one, in file order before page 2's
    EXPECT_EQ(keys[1].text, "x^M");

    // Esc closes without a text; nothing changed, so the file is not written again.
    const auto before = std::filesystem::last_write_time(path);
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_FALSE(RunStringsDialog(path, placement, [&] { ++reloads; }, nullptr).has_value());
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(std::filesystem::last_write_time(path), before);
}

// Runs the dialog on `path` expecting a box first: its text is returned, then `drive` works the
// dialog and ends it. Without a box the dialog is closed at once and the text is empty.
QString BoxThenDialog(const std::string &path, const std::function<void(StringsDialog &)> &drive, int &reloads)
{
    QString told;
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            if (auto *d = qobject_cast<QDialog *>(modal)) d->reject();
            return;
        }
        told = box->text();
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<StringsDialog *>(QApplication::activeModalWidget());
            if (!d) return;
            drive(*d);
            d->reject();
        });
        box->accept();
    });
    WindowPlacement placement{5, 100, 80, 600, 480};
    EXPECT_FALSE(RunStringsDialog(path, placement, [&] { ++reloads; }, nullptr).has_value());
    return told;
}

// A damaged "FUS" is said in a box before the dialog shows what could be read; a change then
// writes the new file and keeps the old bytes beside it. One that cannot be read at all is said
// too and never replaced.
TEST(StringsDialog, BadFileIsToldAndLosesNothing)
{
    TempDir dir;
    const std::string path = dir.file("FUS");
    const std::string whole = SerializeStringsFile(ThreeRows());
    const std::string damaged = whole.substr(0, whole.size() - 3); // inside the last text
    ASSERT_TRUE(WriteWholeFile(path, damaged));
    int reloads = 0;
    int pagesShown = 0;
    const QString told = BoxThenDialog(path, [&](StringsDialog &d) {
        pagesShown = d.pageTabs()->count();
        d.button(0)->click(); // "新建 (&A)"
        QTest::keyClicks(d.editBox(), "added");
        d.button(0)->click(); // "保存 (&S)"
    }, reloads);
    EXPECT_TRUE(told.contains(U("已损坏")) && told.contains("FUS.damaged")) << told.toStdString();
    EXPECT_EQ(pagesShown, 2); // the second page, up to its damaged string
    EXPECT_EQ(reloads, 1);
    std::string kept;
    ASSERT_TRUE(ReadWholeFile(path + ".damaged", kStringsFileLimit, kept));
    EXPECT_EQ(kept, damaged);
    std::vector<StringPage> written;
    ASSERT_EQ(LoadStringsFile(path, written), StringsFileState::Read);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].strings.front().text, "added");

    // A folder in the file's place cannot be read: the box says so and it stays a folder.
    const std::string blocked = dir.file("blocked/FUS");
    std::filesystem::create_directories(blocked);
    const QString refused = BoxThenDialog(blocked, [](StringsDialog &d) {
        d.askName = [](const QString &) { return std::optional<QString>(U("P")); };
        d.pageButton(0)->click(); // "新": a change that cannot be written
    }, reloads);
    EXPECT_TRUE(refused.contains(U("无法读取"))) << refused.toStdString();
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
}

// What a stored string sends, by its two option bits.
TEST(SendStoredString, ControlAndAnsiBitsDecideTheBytes)
{
    struct Case {
        const char *name;
        const char *text;
        uint8_t bits;
        std::string sent;
    } cases[] = {
        {"plain text goes as typed", "a^Hb", 0, "a^Hb"},
        {"control text is decoded", "a^Hb", 0x40, "a\bb"},
        {"ANSI: ^[[ becomes an escape, then the site's replacement", "^H^[[1;31mX", 0x80, "^H\x15[1;31mX"},
        {"ANSI and control: decoded instead", "^H^[[1;31mX", 0xC0, "\b\x15[1;31mX"},
    };
    for (const Case &c : cases) {
        TelnetConn conn;
        conn.settings = SiteSettings{};
        conn.state = kStateConnected;
        conn.InitScreen(false);
        std::string sent;
        conn.rawSink = [&](const uint8_t *d, size_t n) { sent.append(reinterpret_cast<const char *>(d), n); };
        SendStoredString(conn, c.text, c.bits);
        EXPECT_EQ(sent, c.sent) << c.name;
    }
    // A coloured text longer than the wrap width is never broken, and wrapping stays on after.
    TelnetConn conn;
    conn.settings = SiteSettings{};
    conn.state = kStateConnected;
    conn.InitScreen(false);
    std::string sent;
    conn.rawSink = [&](const uint8_t *d, size_t n) { sent.append(reinterpret_cast<const char *>(d), n); };
    const std::string longText(120, 'x');
    SendStoredString(conn, "^[[1m" + longText, 0x80);
    EXPECT_EQ(sent, "\x15[1m" + longText);
    EXPECT_TRUE(conn.settings.pasteWrap);
}

} // namespace
