#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "conn/VirtualKey.h"
#include "formats/MenuFile.h"
#include "options/HotKeyDialog.h"
#include "support/TempDir.h"

using namespace vetra;

namespace {

TEST(KeyCaptureEdit, ShowsTheKeyAsPressed)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        const char *text;
        uint16_t vk;
        uint8_t flags;
    } cases[] = {
        {Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+N", 'N', kAccelCtrl | kAccelShift},
        {Qt::Key_Exclam, Qt::ShiftModifier, "Shift+1", '1', kAccelShift}, // the key Shift+1 is on
        {Qt::Key_Home, Qt::KeypadModifier, "Home", vk::kHome, 0},         // no keypad mark for hot keys
        {Qt::Key_Backtab, Qt::ShiftModifier | Qt::ControlModifier, "Ctrl+Shift+Tab", vk::kTab, kAccelCtrl | kAccelShift},
        {Qt::Key_F11, Qt::AltModifier, "Alt+F11", vk::kF11, kAccelAlt},
    };
    for (const Case &c : cases) {
        KeyCaptureEdit field;
        std::vector<std::pair<uint16_t, uint8_t>> captured;
        QObject::connect(&field, &KeyCaptureEdit::captured, [&](uint16_t vk, uint8_t flags) { captured.push_back({vk, flags}); });
        QTest::keyClick(&field, Qt::Key(c.key), c.mods);
        EXPECT_EQ(field.text(), c.text) << c.text;
        ASSERT_EQ(captured.size(), 1u) << c.text;
        EXPECT_EQ(captured[0], (std::pair<uint16_t, uint8_t>{c.vk, c.flags})) << c.text;
    }
    // A modifier alone shows its progress and captures nothing.
    KeyCaptureEdit field;
    QTest::keyPress(&field, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "Ctrl+");
    QTest::keyRelease(&field, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(field.text(), "");
}

MenuFile Sample()
{
    MenuFile f;
    f.accels = {{0x0B, vk::kTab, 20}};
    f.root.children = {{kMenuShown | kMenuSubmenu, 0, 0, "File (&F)", {
        {kMenuShown, 10, 0, "New", {}}, {}, {kMenuShown, 20, 0, "Next\tCtrl+Tab", {}}}}};
    return f;
}

QTreeWidgetItem *ItemOf(HotKeyDialog &d, int entry)
{
    QTreeWidgetItem *found = nullptr;
    for (QTreeWidgetItemIterator it(d.tree()); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == entry) found = *it;
    return found;
}

TEST(HotKeyDialog, TypedKeyIsAppliedAndWrittenOnOk)
{
    TempDir dir;
    const std::string path = dir.file("UI");
    ASSERT_TRUE(WriteMenuFile(path, Sample()));
    HotKeyDialog dialog(path);
    ASSERT_EQ(dialog.tree()->topLevelItemCount(), 1);
    EXPECT_EQ(ItemOf(dialog, 2)->text(0), QString::fromUtf8("──────────"));

    dialog.tree()->setCurrentItem(ItemOf(dialog, 1)); // "New"
    EXPECT_TRUE(dialog.keyField()->isEnabled());
    QTest::keyClick(dialog.keyField(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialog.keyField()->text(), "Ctrl+Shift+N");
    EXPECT_EQ(dialog.holder()->text(), QString::fromUtf8("未指定"));
    QTest::keyClicks(dialog.letterField(), "n");
    dialog.applyButton()->click();
    EXPECT_EQ(ItemOf(dialog, 1)->text(0), "New (n)\tCtrl+Shift+N") << "shown as the menu shows it";
    EXPECT_EQ(ItemOf(dialog, 0)->text(0), "File (F)");
    ASSERT_EQ(dialog.keyList()->count(), 1);

    // Taking Ctrl+Tab from "Next" is asked first; declining keeps it there.
    QTest::keyClick(dialog.keyField(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.holder()->text(), "Next\tCtrl+Tab");
    int asked = 0;
    dialog.confirm = [&](const QString &) { return ++asked > 1; };
    dialog.applyButton()->click();
    EXPECT_EQ(ItemOf(dialog, 3)->text(0), "Next\tCtrl+Tab");
    dialog.applyButton()->click();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(ItemOf(dialog, 3)->text(0), "Next");

    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    MenuFile written;
    ASSERT_TRUE(ReadMenuFile(path, written));
    EXPECT_EQ(written.accels, (std::vector<MenuAccel>{{0x0F, 'N', 10}, {0x0B, vk::kTab, 10}}));
    EXPECT_EQ(written.root.children[0].children[0].text, "New (&n)\tCtrl+Shift+N");
}

TEST(HotKeyDialog, OkStaysOpenWhenTheFileCannotBeWritten)
{
    TempDir dir;
    const std::string path = dir.file("no-such-folder/UI");
    HotKeyDialog dialog(path);
    EXPECT_EQ(dialog.tree()->topLevelItemCount(), 0);
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

} // namespace

namespace {

// The rightmost column in a row's band holding a pixel unlike the background at its left edge.
int RightmostInk(const QImage &image, const QRect &row)
{
    const QRgb background = image.pixel(row.left() + 1, row.center().y());
    for (int x = row.right(); x > row.left(); --x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            if (image.pixel(x, y) != background) return x;
    return -1;
}

TEST(HotKeyDialog, KeysLineUpAtTheRightWhateverTheCaption)
{
    TempDir dir;
    const std::string path = dir.file("UI");
    MenuFile f;
    f.accels = {{0x0B, vk::kTab, 10}, {0x0B, vk::kF4, 11}, {0x0B, vk::kF11, 12}};
    f.root.children = {{kMenuShown | kMenuSubmenu, 0, 0, "File (&F)", {
        {kMenuShown, 10, 0, "A\tCtrl+Tab", {}},
        {kMenuShown, 11, 0, "A much longer caption (&L)\tCtrl+F4", {}},
        {kMenuShown, 12, 0, "Mid (&M)\tCtrl+F11", {}}}}};
    ASSERT_TRUE(WriteMenuFile(path, f));
    HotKeyDialog dialog(path);
    dialog.resize(640, 480);
    dialog.show();
    QApplication::processEvents();
    QTreeWidget *tree = dialog.tree();
    const QImage image = tree->viewport()->grab().toImage();
    std::vector<int> ends;
    for (int entry : {1, 2, 3}) {
        QTreeWidgetItem *item = ItemOf(dialog, entry);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->text(0).contains('\t')) << "the entry's text is kept whole";
        ends.push_back(RightmostInk(image, tree->visualItemRect(item)));
    }
    EXPECT_GT(ends[0], tree->viewport()->width() / 2) << "the key sits at the right, not after the caption";
    // Glyphs' own side bearings differ by a pixel or two.
    EXPECT_NEAR(ends[0], ends[1], 2);
    EXPECT_NEAR(ends[1], ends[2], 2);
}

} // namespace
