// The site list dialog as a user drives it: real widgets offscreen, real mouse and key events, and
// a real connection to a host on 127.0.0.1.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "ConnFixture.h"
#include "LoopbackHost.h"
#include "WaitFor.h"
#include "core/AppPaths.h"
#include "core/CodePage.h"
#include "formats/SiteFile.h"
#include "formats/WholeFile.h"
#include "platform/CommandIds.h"
#include "sites/EntryDialogs.h"
#include "sites/SiteListDialog.h"
#include "sites/SiteTreeView.h"

using namespace vetra;
using namespace vetra::test;
namespace fs = std::filesystem;

namespace {

class SiteListDialogTest : public ConnFixture {
protected:
    void SetUp() override
    {
        ConnFixture::SetUp();
        folders = {dir.path().string() + "/", dir.path().string() + "/", false};
        write(folders.programDir + "BBSList", "dSchools\r\nsSample\tsample.example\r\nsOther\tother.example\r\n\r\nsTop\ttop.example\r\n\r\n");
        write(folders.dataDir + "BBSFavorites", "dF\r\n\r\n\r\n");
        hooks.config = &config;
        hooks.openEntry = [this](const std::string &line, const std::string &prefix) { opened.push_back({line, prefix}); };
        hooks.rebuildFavorites = [this] { ++rebuilds; };
        dialog = std::make_unique<SiteListDialog>(folders, placement, hooks);
        dialog->show();
    }
    void TearDown() override
    {
        dialog.reset();
        ConnFixture::TearDown();
    }
    void write(const std::string &path, const std::string &bytes) { ASSERT_TRUE(WriteWholeFile(path, bytes)); }
    std::string read(const std::string &path)
    {
        std::string out;
        (void)ReadWholeFile(path, kTreeFileLimit, out); // missing reads as empty, which the checks see
        return out;
    }
    SiteEntry *at(const std::string &path) { return findBySelectionPath(dialog->model().tree(), path); }
    std::string list(const char *rest) { return std::string(kSiteListRoot) + rest; }
    void select(SiteEntry *e) { dialog->tree()->setCurrentItem(dialog->tree()->itemOf(e)); }
    void click(const char *button)
    {
        QPushButton *b = dialog->button(button);
        ASSERT_TRUE(b) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Where an entry's label sits in the tree's viewport.
    QPoint labelOf(const SiteEntry *e)
    {
        QTreeWidgetItem *item = dialog->tree()->itemOf(e);
        QRect r = dialog->tree()->visualItemRect(item);
        return QPoint(r.left() + 30, r.center().y());
    }
    // A mouse event at `pos` of the tree's viewport, delivered as the window delivers it: to the
    // widget holding the mouse grab while there is one (a grab on the wrong widget loses the drag).
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = {})
    {
        QWidget *vp = dialog->tree()->viewport();
        QWidget *to = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : vp;
        const QPoint global = vp->mapToGlobal(pos);
        QMouseEvent e(type, QPointF(to->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, buttons, mods);
        QApplication::sendEvent(to, &e);
    }
    void drag(const SiteEntry *from, const SiteEntry *to, Qt::KeyboardModifiers mods = {})
    {
        QPoint a = labelOf(from), b = labelOf(to);
        mouse(QEvent::MouseButtonPress, a, Qt::LeftButton);
        mouse(QEvent::MouseMove, a + QPoint(0, 12), Qt::LeftButton, mods);
        mouse(QEvent::MouseMove, b, Qt::LeftButton, mods);
        mouse(QEvent::MouseButtonRelease, b, Qt::NoButton, mods);
    }
    // The modal widget that shows up next, answered by `answer` from the event loop.
    template <class F> void whenModal(F answer)
    {
        QTimer::singleShot(0, [answer] {
            QWidget *w = nullptr;
            WaitFor([&] { return (w = QApplication::activeModalWidget()) != nullptr; }, 5000);
            answer(w);
        });
    }

    SiteListFolders folders;
    WindowPlacement placement{1, 40, 40, 640, 560};
    SiteListHooks hooks;
    std::unique_ptr<SiteListDialog> dialog;
    std::vector<std::pair<std::string, std::string>> opened;
    int rebuilds = 0;
};

} // namespace

// The small entry dialogs open with the focus in their first field, and Enter is OK, also when
// OK was disabled as the dialog opened (the field was empty).
TEST(EntryDialogs, FocusStartsInTheFirstFieldAndEnterIsOk)
{
    // Types into whatever has the focus of the dialog that opens next, then presses Enter there.
    auto typeAndEnter = [](const char *text, QString *focusedName) {
        QTimer::singleShot(0, [text, focusedName] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            QWidget *focus = dialog->focusWidget();
            ASSERT_NE(focus, nullptr);
            // An editable box's own field stands for the box.
            QWidget *named = qobject_cast<QComboBox *>(focus->parentWidget()) ? focus->parentWidget() : focus;
            *focusedName = named->objectName();
            QTest::keyClicks(focus, text);
            QTest::keyClick(focus, Qt::Key_Return);
            // A dialog that Enter did not close fails the test instead of hanging it.
            if (QApplication::activeModalWidget() == dialog) {
                ADD_FAILURE() << "Enter left the dialog open";
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        });
    };
    QString focused;
    typeAndEnter("Folder", &focused);
    EXPECT_EQ(AskName(nullptr, ""), std::optional<std::string>("Folder"));
    EXPECT_EQ(focused, "name");

    typeAndEnter("new", &focused);
    EXPECT_EQ(AskName(nullptr, "old"), std::optional<std::string>("new")) << "the start text is typed over";

    typeAndEnter("127.0.0.1", &focused);
    ConnectDialog connect;
    std::optional<ConnectFields> f = connect.ask({});
    EXPECT_EQ(focused, "host");
    ASSERT_TRUE(f.has_value()) << "Enter was not OK";
    EXPECT_EQ(f->host, "127.0.0.1");
    EXPECT_EQ(f->port, "23");
}

TEST_F(SiteListDialogTest, OpensOnTheSelectionWithTheButtonsItAllows)
{
    dialog->open(list(";Schools;Sample\tsample.example"));
    SiteEntry *sample = at(list(";Schools;Sample\tsample.example"));
    EXPECT_EQ(dialog->tree()->entryOf(dialog->tree()->currentItem()), sample);
    EXPECT_TRUE(dialog->tree()->itemOf(sample->parent)->isExpanded());
    EXPECT_TRUE(dialog->button("connect")->isEnabled());
    select(dialog->model().tree().root(kBbsFavoritesRoot));
    EXPECT_FALSE(dialog->button("connect")->isEnabled());
    EXPECT_FALSE(dialog->button("delete")->isEnabled());
    EXPECT_TRUE(dialog->button("newFolder")->isEnabled());
    std::unique_ptr<QMenu> menu(dialog->contextMenu());
    EXPECT_EQ(menu->actions().size(), 12); // ten items, two separators
    EXPECT_FALSE(menu->actions()[2]->isEnabled()); // 设置 on a root
    EXPECT_EQ(dialog->geometry().topLeft(), QPoint(40, 40));
    EXPECT_GE(dialog->width(), dialog->minimumWidth());
}

TEST_F(SiteListDialogTest, NewSiteThroughTheRealSheetAndCancelLeavesNothing)
{
    dialog->open(kBbsFavoritesRoot);
    whenModal([](QWidget *sheet) {
        ASSERT_EQ(sheet->objectName(), "SiteSettingsSheet");
        auto *tabs = sheet->findChild<QTabWidget *>();
        ASSERT_TRUE(tabs);
        EXPECT_EQ(tabs->count(), 4); // connection, site options, board browsing, auto-replies
        EXPECT_EQ(tabs->tabText(0), QString::fromUtf8("连线"));
        EXPECT_EQ(tabs->tabText(2), QString::fromUtf8("看板浏览"));
        sheet->findChild<QComboBox *>("host")->setEditText("new.example");
        sheet->findChild<QLineEdit *>("port")->setText("2323");
        static_cast<QDialog *>(sheet)->accept();
    });
    click("newEntry");
    SiteEntry *made = at(std::string(kBbsFavoritesRoot) + ";new.example\tnew.example:2323"); // empty name: the host
    ASSERT_TRUE(made);
    EXPECT_EQ(dialog->tree()->entryOf(dialog->tree()->currentItem()), made);
    EXPECT_TRUE(dialog->model().modified());

    // a brand-new entry whose sheet is cancelled goes again, and changes nothing
    SiteListDialog fresh(folders, placement, hooks);
    fresh.open(kBbsFavoritesRoot);
    fresh.editSite = [](SiteSheetValues &) { return false; };
    fresh.newEntry();
    EXPECT_EQ(fresh.model().tree().root(kBbsFavoritesRoot)->children.size(), 1u);
    EXPECT_FALSE(fresh.model().modified());
    EXPECT_EQ(fresh.model().selected(), fresh.model().tree().root(kBbsFavoritesRoot));
}

TEST_F(SiteListDialogTest, SettingsRenameMovesTheFileAndCloseSaves)
{
    dialog->open(list(";Schools;Sample\tsample.example"));
    SiteEntry *sample = at(list(";Schools;Sample\tsample.example"));
    const std::string oldPath = dialog->model().settingsPath(*sample);
    SiteSettings own;
    own.columns = 100;
    ASSERT_TRUE(saveSiteSettings(oldPath, own, {}, config.defaultSite, config.appPassword));
    dialog->editSite = [](SiteSheetValues &v) {
        EXPECT_EQ(v.connection.host, "sample.example");
        EXPECT_EQ(v.connection.port, "23");
        EXPECT_EQ(v.settings.columns, 100); // the site's own settings were loaded
        v.connection.name = "Renamed";
        return true;
    };
    click("settings");
    EXPECT_EQ(sample->text, "Renamed\tsample.example");
    EXPECT_FALSE(fs::exists(oldPath));
    SiteSettings back;
    AutoReplyList replies;
    ASSERT_TRUE(loadSiteSettings(dialog->model().settingsPath(*sample), config.defaultSite, back, replies, context.replyKey()));
    EXPECT_EQ(back.columns, 100);

    click("close");
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(dialog->finalSelection(), list(";Schools;Renamed\tsample.example"));
    EXPECT_EQ(read(folders.programDir + "BBSList"),
              "dSchools\r\nsRenamed\tsample.example\r\nsOther\tother.example\r\n\r\nsTop\ttop.example\r\n\r\n");
    EXPECT_EQ(placement.left, dialog->geometry().left());
}

// Changed site options reach the tabs of that site that are open, and a renamed entry's tab
// follows its settings file.
TEST_F(SiteListDialogTest, ChangedSettingsReachTheOpenTabsOfTheSite)
{
    LoopbackHost host;
    dialog->open(list(";Schools;Sample\tsample.example"));
    SiteEntry *sample = at(list(";Schools;Sample\tsample.example"));
    const std::string oldPath = dialog->model().settingsPath(*sample);
    TelnetConn *tab = OpenConnected("127.0.0.1", host.portText(), oldPath);
    TelnetConn *other = OpenConnected("127.0.0.1", host.portText(), dialog->model().settingsPath(*at(list(";Schools;Other\tother.example"))));
    ASSERT_TRUE(tab && other);
    ASSERT_EQ(tab->screen.rows, 24);
    dialog->editSite = [](SiteSheetValues &v) {
        v.settings.rows = 30;
        v.settings.dbcsBackspace = false;
        v.connection.name = "Renamed";
        return true;
    };
    click("settings");
    EXPECT_EQ(tab->settings.rows, 30);
    EXPECT_EQ(tab->screen.rows, 30) << "the open tab was not resized";
    EXPECT_FALSE(tab->settings.dbcsBackspace);
    EXPECT_EQ(tab->settingsPath, dialog->model().settingsPath(*sample)) << "the tab follows the renamed file";
    EXPECT_NE(tab->settingsPath, oldPath);
    EXPECT_EQ(other->screen.rows, 24) << "another site's tab is left alone";
}

TEST_F(SiteListDialogTest, DeleteAsksAndTakesTheFileAlong)
{
    dialog->open(list(";Top\ttop.example"));
    SiteEntry *top = at(list(";Top\ttop.example"));
    const std::string path = dialog->model().settingsPath(*top);
    write(path, "x");
    bool asked = false;
    dialog->confirmDelete = [&] {
        asked = true;
        return false;
    };
    click("delete");
    EXPECT_TRUE(asked);
    EXPECT_TRUE(at(list(";Top\ttop.example")));
    dialog->confirmDelete = [] { return true; };
    QTest::keyClick(dialog->tree(), Qt::Key_Delete);
    EXPECT_FALSE(at(list(";Top\ttop.example")));
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(SiteListDialogTest, DragWithinAndAcrossFolders)
{
    dialog->open(list(";Schools;Sample\tsample.example"));
    SiteEntry *other = at(list(";Schools;Other\tother.example"));
    SiteEntry *sample = at(list(";Schools;Sample\tsample.example"));
    const std::string otherPath = dialog->model().settingsPath(*other);
    write(otherPath, "O");

    // within its folder: Other onto Sample goes before it, the file stays
    drag(other, sample);
    EXPECT_FALSE(dialog->tree()->dragImage()->isVisible()); // gone with the drop
    SiteEntry *schools = at(list(";Schools"));
    ASSERT_EQ(schools->children.size(), 2u);
    EXPECT_EQ(schools->children[0]->text, "Other\tother.example");
    EXPECT_EQ(read(otherPath), "O");

    // across: onto folder F, "到此文件夹下" from the drop menu; the file follows
    SiteEntry *f = at(std::string(kBbsFavoritesRoot) + ";F");
    int menus = 0;
    dialog->dropMenu = [&](QPoint) {
        ++menus;
        return int(kCmdDropIntoFolder);
    };
    drag(schools->children[0].get(), f);
    EXPECT_EQ(menus, 1);
    ASSERT_EQ(f->children.size(), 1u);
    EXPECT_FALSE(fs::exists(otherPath));
    EXPECT_EQ(read(dialog->model().settingsPath(*f->children[0])), "O");
    EXPECT_EQ(dialog->tree()->entryOf(dialog->tree()->currentItem()), f->children[0].get());

    // Ctrl: a numbered copy, the source stays
    drag(sample, f->children[0].get(), Qt::ControlModifier);
    EXPECT_EQ(f->children.size(), 2u);
    EXPECT_TRUE(at(list(";Schools;Sample\tsample.example")));

    // a dismissed drop menu drops nothing but counts as a change
    dialog->dropMenu = [](QPoint) { return 0; };
    drag(sample, f);
    EXPECT_EQ(f->children.size(), 2u);
    EXPECT_TRUE(dialog->model().modified());
}

TEST_F(SiteListDialogTest, DragCursorsAndAutoExpand)
{
    dialog->open(kBbsFavoritesRoot);
    SiteTreeView *tree = dialog->tree();
    SiteEntry *schools = at(list(";Schools"));
    tree->itemOf(schools)->setExpanded(false);
    SiteEntry *top = at(list(";Top\ttop.example"));
    QPoint a = labelOf(top);
    mouse(QEvent::MouseButtonPress, a, Qt::LeftButton);
    mouse(QEvent::MouseMove, a + QPoint(0, 12), Qt::LeftButton);
    ASSERT_TRUE(tree->dragging());
    EXPECT_EQ(tree->dragCursor(), Qt::DragMoveCursor);
    // the entry's picture goes with the pointer, keeping where the entry sat under it
    const QWidget *image = tree->dragImage();
    ASSERT_TRUE(image->isVisible());
    const QRect row = tree->visualItemRect(tree->itemOf(top));
    EXPECT_EQ(image->pos(), tree->viewport()->mapToGlobal(row.topLeft() + QPoint(0, 12)));
    EXPECT_GT(image->width(), 16);
    mouse(QEvent::MouseMove, a + QPoint(40, 30), Qt::LeftButton);
    EXPECT_EQ(image->pos(), tree->viewport()->mapToGlobal(row.topLeft() + QPoint(40, 30)));
    QTest::keyPress(tree, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(tree->dragCursor(), Qt::DragCopyCursor);
    QTest::keyRelease(tree, Qt::Key_Control);
    EXPECT_EQ(tree->dragCursor(), Qt::DragMoveCursor);
    mouse(QEvent::MouseMove, labelOf(schools), Qt::LeftButton);
    EXPECT_EQ(tree->dropHighlight(), tree->itemOf(schools));
    Pump(900);
    EXPECT_FALSE(tree->itemOf(schools)->isExpanded()); // not before 1200 ms
    EXPECT_TRUE(WaitFor([&] { return tree->itemOf(schools)->isExpanded(); }, 1500));
    QTest::keyClick(tree, Qt::Key_Escape);
    EXPECT_FALSE(tree->dragging());
    EXPECT_FALSE(image->isVisible());

    // a root cannot be dragged
    QPoint r = labelOf(dialog->model().tree().root(kSiteListRoot));
    mouse(QEvent::MouseButtonPress, r, Qt::LeftButton);
    mouse(QEvent::MouseMove, r + QPoint(0, 12), Qt::LeftButton);
    EXPECT_EQ(tree->dragCursor(), Qt::ForbiddenCursor);
    mouse(QEvent::MouseButtonRelease, r + QPoint(0, 12), Qt::NoButton);
}

TEST_F(SiteListDialogTest, SearchSelectsOrSaysNotFound)
{
    dialog->open(kBbsFavoritesRoot);
    QString shown;
    dialog->showNotFound = [&](const QString &t) { shown = t; };
    QTest::keyClicks(dialog->keywordField(), "other");
    QTest::keyClick(dialog->keywordField(), Qt::Key_Return);
    EXPECT_EQ(dialog->model().selected()->text, "Other\tother.example");
    EXPECT_TRUE(dialog->isVisible()); // Enter in the keyword field searches, it does not connect
    // Again: round the tree back to the only match, which stays selected.
    QTest::keyClick(dialog->keywordField(), Qt::Key_Return);
    EXPECT_EQ(dialog->model().selected()->text, "Other\tother.example");
    EXPECT_TRUE(shown.isEmpty());
    dialog->keywordField()->setText("nowhere");
    QTest::keyClick(dialog->keywordField(), Qt::Key_Return);
    EXPECT_EQ(shown, QString::fromUtf8("未找到 nowhere"));
}

TEST_F(SiteListDialogTest, ConnectOpensTheSiteOnALoopbackHost)
{
    LoopbackHost host;
    write(folders.programDir + "BBSList", "dSchools\r\nsLocal\t127.0.0.1:" + host.portText() + "\r\n\r\nwPage\thttp://x/\r\n\r\n");
    dialog->open(list(";Page\thttp://x/"));
    dialog->connectSelected(); // a web page: nothing, and the dialog stays
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(dialog->isVisible());

    TelnetConn *conn = nullptr;
    SiteListHooks real = hooks;
    real.openEntry = [&](const std::string &line, const std::string &prefix) {
        EntryTarget t = ParseEntryLine(line, prefix);
        conn = OpenConnection(context, "telnet://" + t.host, t.name, t.port, t.settingsPath);
    };
    SiteListDialog d(folders, placement, real);
    d.show();
    d.open(list(";Schools;Local\t127.0.0.1:") + host.portText());
    QTest::keyClick(d.tree(), Qt::Key_Return); // Enter elsewhere connects
    ASSERT_TRUE(conn);
    EXPECT_EQ(conn->name, "Local");
    EXPECT_EQ(conn->settingsPath, dir.path().string() + "/" + GbkToUtf8(kSiteListRoot) + ";Schools;Local");
    EXPECT_TRUE(WaitFor([&] { return host.accepted() == 1 && conn->state == kStateConnected; }));
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.finalSelection(), list(";Schools;Local\t127.0.0.1:") + host.portText());
}

TEST_F(SiteListDialogTest, HomePageListAsksForTheKindAndButtonsCopyAndPaste)
{
    dialog->open(kHomePageRoot);
    int asked = 0;
    dialog->newKindMenu = [&](QPoint) {
        ++asked;
        return int(kCmdNewSiteWebPage);
    };
    dialog->askWebPage = [](const WebPageFields &start) {
        EXPECT_EQ(start.url, "http://");
        return std::optional<WebPageFields>(WebPageFields{"Home", "http://home/"});
    };
    click("newEntry");
    EXPECT_EQ(asked, 1);
    SiteEntry *home = at(std::string(kHomePageRoot) + ";Home\thttp://home/");
    ASSERT_TRUE(home);
    EXPECT_EQ(home->kind, EntryKind::Web);
    EXPECT_FALSE(dialog->button("newFolder")->isEnabled()); // no folders on the home page list

    // dismissing the kind menu makes nothing
    dialog->newKindMenu = [](QPoint) { return 0; };
    click("newEntry");
    EXPECT_EQ(dialog->model().tree().root(kHomePageRoot)->children.size(), 1u);

    // copy a site, paste it into the favorites root; cut state shows on cut only
    select(at(list(";Top\ttop.example")));
    click("copy");
    EXPECT_FALSE(at(list(";Top\ttop.example"))->cutMark);
    select(dialog->model().tree().root(kBbsFavoritesRoot));
    click("paste");
    EXPECT_TRUE(at(std::string(kBbsFavoritesRoot) + ";Top\ttop.example"));
    EXPECT_FALSE(dialog->button("paste")->isEnabled()); // the mark is used up
    select(at(list(";Top\ttop.example")));
    click("addToHomePage");
    EXPECT_TRUE(at(std::string(kHomePageRoot) + ";Top\ttop.example"));
}
