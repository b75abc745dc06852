// The terminal font (the default face, cell sizes, the font dialog) and the palette dialog.
#include <QApplication>
#include <QFontDialog>
#include <QFontInfo>
#include <QListView>
#include <QTimer>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

#include "conn/TelnetConn.h"
#include "formats/AppConfig.h"
#include "platform/CommandIds.h"
#include "view/BbsView.h"
#include "view/ColorDialog.h"
#include "view/FontDialog.h"
#include "view/TermFont.h"

namespace vetra {
namespace {

TEST(TermFontTest, DefaultFaceIsTheCjkMonospaceAndWideCharactersTakeTwoCells)
{
    for (int pixels : {12, 16, 24}) {
        FontRecord record; // "宋体"
        record.height = -pixels;
        const QFont font = FontFromRecord(record);
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("WenQuanYi Zen Hei Mono")) << pixels;
        const CellSize cell = MeasureCell(font);
        const QFontMetrics m(font);
        EXPECT_EQ(m.horizontalAdvance(QString::fromUtf8("中")), 2 * cell.width) << pixels;
        EXPECT_EQ(m.horizontalAdvance(QLatin1Char('M')), cell.width) << pixels;
    }
}

TEST(TermFontTest, PositiveHeightNamesTheWholeCellAndWidthStretches)
{
    FontRecord record;
    record.height = 24; // what the window-following layout stores
    record.width = 10;
    const CellSize cell = MeasureCell(FontFromRecord(record));
    EXPECT_LE(cell.height, 24);
    EXPECT_GE(cell.height, 20);
    EXPECT_NEAR(cell.width, 10, 1);
}

TEST(FontCommandTest, OffersOnlyFixedPitchWhileRunsPainterIsOnAndStoresTheChoice)
{
    AppConfig config;
    config.fontFollowsWindow = false;
    BbsView view(config);
    view.resize(900, 700);
    for (bool runs : {true, false}) {
        config.noCharByCharOutput = runs;
        bool fixedAsked = !runs;
        view.chooseFont = [&](QFont &font, bool fixedOnly) {
            fixedAsked = fixedOnly;
            font = QFont(QStringLiteral("WenQuanYi Zen Hei Mono"));
            font.setPixelSize(20);
            return true;
        };
        ASSERT_TRUE(view.handleCommand(kCmdFont));
        EXPECT_EQ(fixedAsked, runs);
        EXPECT_EQ(config.termFont.height, -20);
        EXPECT_EQ(config.termFont.faceName, "WenQuanYi Zen Hei Mono");
        EXPECT_EQ(view.geometry().cellWidth, MeasureCell(view.termFont()).width);
        EXPECT_EQ(view.geometry().originX, (view.clientWidth() - 80 * view.geometry().cellWidth) / 2);
    }
    view.chooseFont = [&](QFont &, bool) { return false; }; // cancelled: nothing changes
    config.termFont.height = -33;
    view.handleCommand(kCmdFont);
    EXPECT_EQ(config.termFont.height, -33);
}

TEST(FontDialogTest, CellPitchFacesIncludeTheCjkMonospace)
{
    const struct {
        const char *family;
        bool cellPitch;
    } cases[] = {{"WenQuanYi Zen Hei Mono", true}, {"DejaVu Sans Mono", true},
                 {"WenQuanYi Zen Hei", false},     {"DejaVu Sans", false}};
    for (const auto &c : cases) EXPECT_EQ(IsCellPitchFamily(QString::fromUtf8(c.family)), c.cellPitch) << c.family;
}

// OK pressed at once, as a user does who only looks: the terminal's own face comes back, upright,
// and the fixed-pitch list offers it.
TEST(FontDialogTest, OkWithoutAChangeKeepsTheTerminalFace)
{
    FontRecord record; // "宋体"
    record.height = -16;
    for (bool fixedOnly : {true, false}) {
        QFont font = FontFromRecord(record);
        QStringList offered;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (QListView *list = dialog->findChild<QListView *>()) {
                for (int row = 0; row < list->model()->rowCount(); ++row)
                    offered << list->model()->index(row, 0).data().toString();
            }
            dialog->accept();
        });
        ASSERT_TRUE(RunFontDialog(font, fixedOnly, nullptr));
        EXPECT_EQ(font.family().toStdString(), "WenQuanYi Zen Hei Mono") << fixedOnly;
        EXPECT_FALSE(font.italic()) << fixedOnly;
        EXPECT_TRUE(offered.contains(QStringLiteral("WenQuanYi Zen Hei Mono"))) << fixedOnly;
        EXPECT_EQ(offered.contains(QStringLiteral("DejaVu Sans")), !fixedOnly);
    }
}

QListView *DialogList(QFontDialog &dialog, int which) { return dialog.findChildren<QListView *>().value(which); }

void Pick(QListView *list, const QString &text, bool click)
{
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex i = list->model()->index(row, 0);
        if (i.data().toString() != text) continue;
        list->scrollTo(i);
        if (click) QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(i).center());
        else list->setCurrentIndex(i);
        return;
    }
    ADD_FAILURE() << "no " << text.toStdString() << " in the list";
}

// Faces whose first style is "Oblique" must not turn the terminal slanted when only the face is
// chosen; a slanted style the user picks stays picked across faces.
TEST(FontDialogTest, ChoosingAFaceKeepsTheSlantTheUserHas)
{
    FontRecord record; // "宋体": upright
    record.height = -16;
    QFontDialog dialog;
    dialog.setOptions(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(DialogStartFont(FontFromRecord(record)));
    KeepStyleSlantOnFamilyChange(dialog);
    dialog.show();
    Pick(DialogList(dialog, 0), "DejaVu Sans Mono", true);
    EXPECT_FALSE(dialog.currentFont().italic()) << dialog.currentFont().toString().toStdString();
    EXPECT_FALSE(DialogList(dialog, 1)->currentIndex().data().toString().contains("Oblique"));
    EXPECT_FALSE(dialog.currentFont().bold());

    Pick(DialogList(dialog, 1), "Oblique", true); // the user's own choice
    EXPECT_TRUE(dialog.currentFont().italic());
    Pick(DialogList(dialog, 0), "DejaVu Sans", true);
    EXPECT_TRUE(dialog.currentFont().italic()) << "a picked slant stays";
    Pick(DialogList(dialog, 1), "Book", true);
    Pick(DialogList(dialog, 0), "DejaVu Sans Mono", true);
    EXPECT_FALSE(dialog.currentFont().italic());
}

// The dialog shows the terminal's size in its own unit, and a size typed there is the size drawn.
TEST(FontDialogTest, TheSizeBoxShowsAndSetsTheTerminalSize)
{
    QFont pixels("DejaVu Sans Mono");
    pixels.setPixelSize(16);
    const QFont start = DialogStartFont(pixels);
    EXPECT_EQ(QFontInfo(start).pixelSize(), 16) << "the same size, said in points";
    EXPECT_GT(start.pointSizeF(), 0);
    EXPECT_EQ(ChosenPixelHeight(pixels), 16);
    QFont typed("DejaVu Sans Mono");
    typed.setPointSize(20);
    EXPECT_EQ(ChosenPixelHeight(typed), QFontInfo(typed).pixelSize());
    EXPECT_GT(ChosenPixelHeight(typed), 20);
}

TEST(ColourDialogTest, CaptionColourFollowsBrightness)
{
    struct Case {
        uint32_t rgb;
        bool black;
    } cases[] = {{0x000000, false}, {0x800000, false}, {0x000081, true}, {0x008100, true},
                 {0x810000, true},  {0x808080, false}, {0xC0C0C0, true}};
    for (const Case &c : cases) EXPECT_EQ(ColorDialogModel::blackCaption(c.rgb), c.black) << std::hex << c.rgb;
}

TEST(ColourDialogTest, ButtonsEditACopyDefaultRestoresOkApplies)
{
    std::array<uint32_t, 16> palette = kDefaultPalette;
    palette[3] = 0x123456;
    ColorDialog dialog(palette);
    ASSERT_EQ(dialog.findChildren<ColorButton *>().size(), 16);
    EXPECT_EQ(dialog.colourButton(9)->objectName(), QStringLiteral("14"));
    EXPECT_EQ(dialog.colourButton(9)->text(), QString::fromUtf8("红"));
    QColor offered;
    dialog.chooseColour = [&](QColor start) {
        offered = start;
        return QColor(1, 2, 3);
    };
    QTest::mouseClick(dialog.colourButton(1), Qt::LeftButton);
    EXPECT_EQ(offered, QColor(128, 0, 0));
    EXPECT_EQ(dialog.model().colour(1), 0x030201u);
    EXPECT_EQ(palette[1], kDefaultPalette[1]) << "the palette waits for OK";

    QTest::mouseClick(dialog.defaultButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.model().colour(3), kDefaultPalette[3]);
    EXPECT_EQ(dialog.model().colour(1), kDefaultPalette[1]);
    QTest::mouseClick(dialog.colourButton(15), Qt::LeftButton);
    dialog.model().apply(palette);
    std::array<uint32_t, 16> expected = kDefaultPalette;
    expected[15] = 0x030201;
    EXPECT_EQ(palette, expected);
}

} // namespace
} // namespace vetra
