#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "conn/VirtualKey.h"
#include "formats/MenuFile.h"
#include "shell/HotKeyDialog.h"
#include "support/TempDir.h"

using namespace vetra;

namespace {

TEST(VirtualKeyOf, QtKeysAsTheFilesStoreThem)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        uint16_t vk;
        bool extended;
    } cases[] = {
        {Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, 'N', true},
        {Qt::Key_Exclam, Qt::ShiftModifier, '1', true},     // Shift+1 on the main block
        {Qt::Key_5, Qt::KeypadModifier, 101, false},
        {Qt::Key_Home, Qt::KeypadModifier, vk::kHome, false}, // keypad navigation: not extended
        {Qt::Key_Home, Qt::NoModifier, vk::kHome, true},
        {Qt::Key_Backtab, Qt::ShiftModifier, vk::kTab, true},
        {Qt::Key_F11, Qt::NoModifier, vk::kF11, true},
        {Qt::Key_Plus, Qt::KeypadModifier, vk::kAdd, false},
        {Qt::Key_Plus, Qt::ShiftModifier, vk::kOemPlus, true},
        {Qt::Key_QuoteLeft, Qt::ControlModifier, vk::kOem3, true},
        {Qt::Key_unknown, Qt::NoModifier, 0, true},
    };
    for (const Case &c : cases) {
        bool extended = !c.extended;
        EXPECT_EQ(VirtualKeyOf(c.key, c.mods, &extended), c.vk) << c.key;
        EXPECT_EQ(extended, c.extended) << c.key;
    }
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
    EXPECT_EQ(ItemOf(dialog, 1)->text(0), "New (&n)\tCtrl+Shift+N");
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
