// Standard dialog buttons speak the program's language: the captions Qt gives its OK, Cancel,
// Yes and No buttons in button boxes and message boxes.
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "shell/dialogs/StandardButtonTexts.h"

using namespace vetra;

namespace {

class StandardButtonsTest : public ::testing::Test {
protected:
    StandardButtonsTest() { InstallStandardButtonTexts(); }
};

TEST_F(StandardButtonsTest, ButtonBoxAndMessageBoxButtonsAreChinese)
{
    struct {
        QDialogButtonBox::StandardButton button;
        const char *caption;
    } cases[] = {
        {QDialogButtonBox::Ok, "确定"},    {QDialogButtonBox::Cancel, "取消"}, {QDialogButtonBox::Yes, "是(&Y)"},
        {QDialogButtonBox::No, "否(&N)"}, {QDialogButtonBox::Close, "关闭"},  {QDialogButtonBox::Apply, "应用"},
    };
    for (const auto &c : cases) {
        QDialogButtonBox box(c.button);
        ASSERT_NE(box.button(c.button), nullptr);
        EXPECT_EQ(box.button(c.button)->text(), QString::fromUtf8(c.caption)) << c.caption;
    }
    QMessageBox question(QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question.button(QMessageBox::Yes)->text(), QString::fromUtf8("是(&Y)"));
    EXPECT_EQ(question.button(QMessageBox::No)->text(), QString::fromUtf8("否(&N)"));
}

// Qt's own dialogs are not half English: their captions and labels come from Qt's Chinese texts,
// while the buttons keep the program's captions.
TEST(ChineseTexts, QtDialogsSpeakChinese)
{
    ASSERT_TRUE(InstallChineseTexts()) << "qt6-translations-l10n is installed by scripts/install-deps";
    QFontDialog fonts;
    EXPECT_EQ(fonts.windowTitle(), QString::fromUtf8("选择字体"));
    QStringList labels;
    for (const QLabel *label : fonts.findChildren<QLabel *>()) labels << label->text();
    EXPECT_TRUE(labels.contains(QString::fromUtf8("字体(&F)"))) << labels.join('|').toStdString();
    QColorDialog colours;
    EXPECT_EQ(colours.windowTitle(), QString::fromUtf8("选择颜色"));
    QDialogButtonBox box(QDialogButtonBox::Yes);
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text(), QString::fromUtf8("是(&Y)"));
}

TEST_F(StandardButtonsTest, OtherTextsAreLeftAlone)
{
    StandardButtonTexts texts;
    EXPECT_TRUE(texts.translate("QPlatformTheme", "Something else").isNull());
    EXPECT_TRUE(texts.translate("QFileDialog", "OK").isNull()) << "only the standard buttons' context";
    EXPECT_TRUE(texts.translate(nullptr, "OK").isNull());
}

} // namespace
