#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/AppPaths.h"
#include "formats/ConfigFile.h"
#include "options/HyperLinkPage.h"
#include "options/KeyCaptureEdit.h"
#include "options/OptionPages.h"
#include "options/OptionWidgets.h"
#include "options/OptionsSheet.h"
#include "options/SiteOptionsPage.h"
#include "support/TempDir.h"

using namespace vetra;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Key maps come from the shipped program folder.
class OptionsSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = Paths();
        SetAppPaths({std::string(VETRA_SOURCE_DIR) + "/data/dist/", dir_.path().string() + "/"});
    }
    void TearDown() override { SetAppPaths(saved_); }

    TempDir dir_;
    AppPaths saved_;
};

TEST_F(OptionsSheetTest, PagesInOrderUnderTheTitle)
{
    AppConfig config;
    OptionsSheet sheet(config);
    EXPECT_EQ(sheet.windowTitle(), U("Vetra 所有选项设置"));
    const char *captions[] = {"常规", "站点选项", "其他BBS设置", "超链接", "Web 设置"};
    ASSERT_EQ(sheet.tabs()->count(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sheet.tabs()->tabText(i), U(captions[i]));
    // Opened, the first control of the first page has the focus, so Space ticks it.
    sheet.show();
    QApplication::setActiveWindow(&sheet);
    QCheckBox *first = sheet.generalPage()->checks().box(&AppConfig::allowMultipleInstances);
    EXPECT_EQ(sheet.focusWidget(), first);
}

// Each number field's caption names what it counts: columns are 列数, rows 行数.
TEST_F(OptionsSheetTest, SizeFieldsAreCaptionedByWhatTheyCount)
{
    AppConfig config;
    OptionsSheet sheet(config);
    const struct {
        QWidget *field;
        const char *caption;
    } cases[] = {
        {sheet.sitePage()->columnsField(), "列数："},
        {sheet.sitePage()->rowsField(), "行数："},
        {sheet.otherPage()->columnsField(), "每列最大字数："},
        {sheet.otherPage()->rowsField(), "每页显示行数："},
    };
    for (const auto &c : cases) {
        QStringList captions;
        for (QLabel *label : sheet.findChildren<QLabel *>())
            if (label->buddy() == c.field) captions << label->text();
        EXPECT_EQ(captions, QStringList{U(c.caption)});
    }
    EXPECT_EQ(sheet.sitePage()->columnsField()->valueText(), "80");
    EXPECT_EQ(sheet.sitePage()->rowsField()->valueText(), "24");
}

// Changes every control of the sheet that RunOptionsSheet shows, then presses `key` on it.
void ChangeEverythingThenPress(Qt::Key key)
{
    QTimer::singleShot(0, [key] {
        auto *sheet = qobject_cast<OptionsSheet *>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        for (QCheckBox *box : sheet->findChildren<QCheckBox *>()) box->click();
        sheet->generalPage()->historyField()->setValueText("3");
        sheet->otherPage()->soundButton(2)->click();
        sheet->otherPage()->wavField()->setText("/tmp/x.wav");
        sheet->sitePage()->rowsField()->setValueText("40");
        sheet->sitePage()->escList()->setEditText("^C");
        sheet->linkPage()->model().ask = [](const std::string &, const std::string &) { return true; };
        sheet->linkPage()->deleteButton()->click();
        QTest::keyClick(sheet, key);
    });
}

// Every control of every page changed, then Cancel (Esc): the settings are as they were, to the
// byte, and nothing is redone.
TEST_F(OptionsSheetTest, CancelAfterChangingEverythingChangesNothing)
{
    AppConfig config;
    const std::string before = ConfigFile::serialize(config);
    int followUps = 0;
    OptionsActions a;
    a.repaintWindow = [&] { ++followUps; };
    ChangeEverythingThenPress(Qt::Key_Escape);
    EXPECT_FALSE(RunOptionsSheet(config, a, nullptr));
    EXPECT_EQ(ConfigFile::serialize(config), before);
    EXPECT_EQ(followUps, 0);

    // The same with Enter (OK) stores it all and runs the follow-ups, the notice included.
    std::vector<std::string> notices;
    a.notice = [&](const char *text) { notices.push_back(text); };
    int fonts = 0;
    a.chooseFixedFont = [&] { ++fonts; };
    ChangeEverythingThenPress(Qt::Key_Return);
    EXPECT_TRUE(RunOptionsSheet(config, a, nullptr));
    EXPECT_NE(ConfigFile::serialize(config), before);
    EXPECT_EQ(config.historyLimit, 3);
    EXPECT_EQ(config.messageSound, 2);
    EXPECT_EQ(config.wavFile, "/tmp/x.wav");
    EXPECT_EQ(config.defaultSite.rows, 40);
    EXPECT_EQ(config.defaultSite.escReplacement, "\x03");
    EXPECT_FALSE(config.fontFollowsWindow);
    EXPECT_EQ(notices, std::vector<std::string>{kFixedFontNotice});
    EXPECT_EQ(fonts, 1);
    EXPECT_EQ(followUps, 1);
}

TEST_F(OptionsSheetTest, OkStoresEveryPage)
{
    AppConfig config;
    OptionsSheet sheet(config);
    sheet.generalPage()->checks().box(&AppConfig::cycleTabs)->click();
    sheet.generalPage()->checks().box(&AppConfig::fsShowWebBar)->click();
    sheet.generalPage()->historyField()->setValueText("40000"); // beyond the arrows: cut to 32767
    QTest::keyClick(sheet.generalPage()->callUpField(), Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    sheet.otherPage()->checks().box(&AppConfig::autoCopy)->click();
    sheet.otherPage()->columnsField()->setValueText("120");
    sheet.otherPage()->soundButton(0)->click();
    sheet.sitePage()->rowsField()->setValueText("10");
    sheet.sitePage()->escList()->setEditText("^[^[");
    sheet.sitePage()->displayConversionList()->setCurrentIndex(2);
    sheet.sitePage()->inputConversionList()->setCurrentIndex(1);
    sheet.webPage()->checks().box(&AppConfig::blockPopups)->click();
    sheet.linkPage()->model().ask = [](const std::string &, const std::string &) { return true; };
    sheet.linkPage()->list()->setCurrentItem(sheet.linkPage()->list()->topLevelItem(7)); // "@"
    sheet.linkPage()->deleteButton()->click();
    sheet.buttons()->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(sheet.result(), QDialog::Accepted);
    sheet.storeInto(config);

    EXPECT_TRUE(config.cycleTabs);
    EXPECT_FALSE(config.fsShowWebBar);
    EXPECT_EQ(config.historyLimit, 32767);
    EXPECT_EQ(config.callUpKey, 116); // F5
    EXPECT_EQ(config.callUpModifiers, 2 | 4);
    EXPECT_TRUE(config.autoCopy);
    EXPECT_EQ(config.editorColumns, 120);
    EXPECT_EQ(config.messageSound, 0);
    EXPECT_EQ(config.defaultSite.rows, 24);
    EXPECT_EQ(config.defaultSite.escReplacement, "\x1B\x1B");
    EXPECT_EQ(config.defaultSite.conversion, 0x12);
    EXPECT_FALSE(config.blockPopups);
    ASSERT_EQ(config.linkHandlers.size(), 7u);
    EXPECT_EQ(config.mailHandler(), nullptr); // the mail kind was the one deleted
    // Untouched fields keep their values.
    EXPECT_TRUE(config.confirmExit);
    EXPECT_EQ(config.defaultSite.columns, 80);
}

TEST_F(OptionsSheetTest, SitePageShowsTheStoredEscReplacementAgain)
{
    AppConfig config;
    config.defaultSite.escReplacement = "\x1B\x1B";
    OptionsSheet sheet(config);
    EXPECT_EQ(sheet.sitePage()->escList()->currentText(), "^[^[");
}

// The hyperlink page's edit mode holds the sheet: OK, Cancel and Esc do nothing until it ends.
TEST_F(OptionsSheetTest, HyperLinkEditModeHoldsTheSheet)
{
    AppConfig config;
    OptionsSheet sheet(config);
    sheet.show();
    HyperLinkPage &page = *sheet.linkPage();
    page.newButton()->click();
    EXPECT_FALSE(sheet.buttons()->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_FALSE(page.list()->isEnabled());
    EXPECT_EQ(page.editButton()->text(), U("保存 (&S)"));
    EXPECT_EQ(page.deleteButton()->text(), U("取消 (&C)"));
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(sheet.close());
    EXPECT_TRUE(sheet.isVisible());
    // Saving with an empty kind keeps editing; with a kind the row is stored.
    page.editButton()->click();
    EXPECT_TRUE(page.model().editing());
    page.kindField()->setText("gopher");
    page.programField()->setText("/usr/bin/lynx");
    page.editButton()->click();
    EXPECT_FALSE(page.model().editing());
    EXPECT_TRUE(sheet.buttons()->button(QDialogButtonBox::Ok)->isEnabled());
    sheet.buttons()->button(QDialogButtonBox::Ok)->click();
    sheet.storeInto(config);
    ASSERT_EQ(config.linkHandlers.size(), 9u);
    EXPECT_EQ(config.linkHandlers.back().scheme, "gopher");
    EXPECT_EQ(config.linkHandlers.back().program, "/usr/bin/lynx");
    EXPECT_EQ(config.linkHandlers.back().colour, kNewLinkColour);
}

// Both colour buttons open the chooser on their current colour; a chosen one goes back with OK.
TEST_F(OptionsSheetTest, ColourButtonsOpenTheChooserOnTheirColour)
{
    AppConfig config;
    config.activeTabTextColour = 0x00800000; // blue 0x80
    OptionsSheet sheet(config);
    sheet.show();
    std::vector<QColor> presets;
    auto choose = [&presets](QColor chosen) {
        QTimer::singleShot(0, [&presets, chosen] {
            auto *chooser = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            presets.push_back(chooser->currentColor());
            chooser->setCurrentColor(chosen);
            chooser->accept();
        });
    };
    choose(QColor(1, 2, 3));
    sheet.generalPage()->colourButton()->click();
    HyperLinkPage &links = *sheet.linkPage();
    links.editButton()->click(); // "修改 (&E)" on the first row, "http"
    choose(QColor(4, 5, 6));
    links.colourButton()->click();
    links.editButton()->click(); // "保存 (&S)"
    sheet.buttons()->button(QDialogButtonBox::Ok)->click();
    sheet.storeInto(config);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0], QColor(0, 0, 0x80));
    EXPECT_EQ(presets[1], QColor(255, 102, 0)); // the default http colour
    EXPECT_EQ(config.activeTabTextColour, 0x030201u);
    EXPECT_EQ(config.linkHandlers[0].colour, 0x060504u);
}

// A desktop without system-wide keys (a Wayland session) is said beside the call-up key field;
// where the key works, nothing is added.
TEST_F(OptionsSheetTest, TheCallUpKeyFieldSaysWhenTheDesktopHasNoSuchKeys)
{
    for (bool available : {false, true}) {
        AppConfig config;
        OptionsActions a;
        a.callUpKeyAvailable = available;
        bool noteShown = !available;
        QTimer::singleShot(0, [&] {
            auto *sheet = qobject_cast<OptionsSheet *>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            GeneralPage *page = sheet->generalPage();
            noteShown = page->callUpNote()->isVisibleTo(page);
            EXPECT_TRUE(page->callUpNote()->text().contains(QString::fromUtf8("不支持全局热键")));
            sheet->reject();
        });
        EXPECT_FALSE(RunOptionsSheet(config, a, nullptr));
        EXPECT_EQ(noteShown, !available);
    }
}

// The program ending its dialogs (a request to end the program) closes a sheet even mid-edit.
TEST_F(OptionsSheetTest, RejectClosesTheSheetEvenWhileAPageEdits)
{
    AppConfig config;
    const std::string before = ConfigFile::serialize(config);
    QTimer::singleShot(0, [] {
        auto *sheet = qobject_cast<OptionsSheet *>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        sheet->linkPage()->newButton()->click();
        ASSERT_FALSE(sheet->sheetButtonsEnabled());
        sheet->reject();
    });
    EXPECT_FALSE(RunOptionsSheet(config, {}, nullptr));
    EXPECT_EQ(ConfigFile::serialize(config), before);
}

TEST_F(OptionsSheetTest, SharingTheFavoritesGovernsSorting)
{
    AppConfig config;
    OptionsSheet sheet(config);
    QCheckBox *share = sheet.webPage()->checks().box(&AppConfig::shareIeFavorites);
    QCheckBox *sort = sheet.webPage()->checks().box(&AppConfig::sortWebFavorites);
    EXPECT_TRUE(sort->isEnabled());
    share->click();
    EXPECT_FALSE(sort->isEnabled());
    EXPECT_TRUE(sort->isChecked()); // disabled, not cleared
    sheet.accept();
    sheet.storeInto(config);
    EXPECT_FALSE(config.shareIeFavorites);
    EXPECT_TRUE(config.sortWebFavorites);
}

TEST(OptionPagesModel, CallUpModifiersConvertBothWays)
{
    struct Case {
        uint8_t keyFlags;
        uint16_t stored;
    } cases[] = {{0, 0}, {0x10, 1}, {0x08, 2}, {0x04, 4}, {0x1C, 7}, {0x14, 5}};
    for (const Case &c : cases) {
        EXPECT_EQ(CallUpModifiersFromKeyFlags(c.keyFlags), c.stored) << int(c.keyFlags);
        EXPECT_EQ(KeyFlagsFromCallUpModifiers(c.stored), c.keyFlags) << c.stored;
    }
}

TEST(OptionPagesModel, FollowUpsRunInOrderAndOnlyWhenDue)
{
    using F = FollowUp;
    AppConfig before;
    struct Case {
        const char *name;
        void (*change)(AppConfig &);
        std::vector<F> steps;
    } cases[] = {
        {"nothing changed", [](AppConfig &) {}, {F::RepaintTabStrip, F::CutHistory, F::RepaintWindow}},
        {"font stops following", [](AppConfig &c) { c.fontFollowsWindow = false; },
         {F::RepaintTabStrip, F::AskForFixedFont, F::CutHistory, F::RepaintWindow}},
        {"everything", [](AppConfig &c) {
             c.callUpModifiers = 2;
             c.fontFollowsWindow = false;
             c.numberTabs = false;
             c.buttonTabs = false;
             c.wrapFavoritesMenu = false;
         },
         {F::RegisterCallUpKey, F::RepaintTabStrip, F::AskForFixedFont, F::RelabelTabs, F::SwitchTabStyle, F::CutHistory,
          F::RebuildWebFavorites, F::RepaintWindow}},
        {"only the address bar switch rebuilds no menu", [](AppConfig &c) { c.newPageFromAddressBar = true; },
         {F::RepaintTabStrip, F::CutHistory, F::RepaintWindow}},
    };
    for (const Case &c : cases) {
        AppConfig after = before;
        c.change(after);
        EXPECT_EQ(FollowUpsAfterOk(before, after), c.steps) << c.name;
    }
    AppConfig off = before;
    off.fontFollowsWindow = false;
    AppConfig on = off;
    on.fontFollowsWindow = true;
    EXPECT_EQ(FollowUpsAfterOk(off, on)[1], F::RecomputeFont);
}

// Turning the font's following off always shows the notice and then asks for a font.
TEST(OptionPagesModel, FixedFontIsAskedForAfterTheNotice)
{
    AppConfig before, after;
    after.fontFollowsWindow = false;
    after.callUpKey = 'K';
    std::vector<std::string> log;
    OptionsActions a;
    a.notice = [&](const char *text) { log.push_back(std::string("notice:") + text); };
    a.chooseFixedFont = [&] { log.push_back("font"); };
    a.registerCallUpKey = [&](uint16_t key, uint16_t mods) { log.push_back("key:" + std::to_string(key) + "/" + std::to_string(mods)); };
    a.cutHistory = [&] { log.push_back("cut"); };
    RunFollowUps(before, after, a);
    EXPECT_EQ(log, (std::vector<std::string>{"key:75/1", std::string("notice:") + kFixedFontNotice, "font", "cut"}));
}

TEST(NumberField, KeepsWhatIsTypedAndStepsWithinItsRange)
{
    NumberField field(24, 64);
    field.setValueText("10");
    EXPECT_EQ(field.valueText(), "10");
    field.stepBy(1);
    EXPECT_EQ(field.valueText(), "24"); // the arrows never leave the range
    field.setValueText("64");
    field.stepUp();
    EXPECT_EQ(field.valueText(), "64");
    field.setValueText("");
    QTest::keyClicks(&field, "3a0");
    EXPECT_EQ(field.valueText(), "30"); // only digits go in
}

} // namespace

// The language is read at the next start: the sheet only shows and stores the choice, and the
// languages are named in their own script whatever the interface speaks.
TEST_F(OptionsSheetTest, LanguageChoiceIsShownAndStored)
{
    AppConfig config;
    config.language = 2;
    OptionsSheet sheet(config);
    QComboBox *box = sheet.generalPage()->languageBox();
    ASSERT_EQ(box->count(), 4);
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(box->itemText(0), U("跟随系统"));
    EXPECT_EQ(box->itemText(2), U("繁體中文"));
    EXPECT_EQ(box->itemText(3), "English");
    box->setCurrentIndex(3);
    sheet.buttons()->button(QDialogButtonBox::Ok)->click();
    sheet.storeInto(config);
    EXPECT_EQ(config.language, 3);

    config.language = 7; // as no start leaves it; shown and stored as following the system
    OptionsSheet again(config);
    EXPECT_EQ(again.generalPage()->languageBox()->currentIndex(), 0);
    again.buttons()->button(QDialogButtonBox::Ok)->click();
    again.storeInto(config);
    EXPECT_EQ(config.language, 0);
}
