// Standard dialog buttons speak the program's language: the captions Qt gives its OK, Cancel,
// Yes and No buttons in button boxes and message boxes.
#include <QDialogButtonBox>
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

TEST_F(StandardButtonsTest, OtherTextsAreLeftAlone)
{
    StandardButtonTexts texts;
    EXPECT_TRUE(texts.translate("QPlatformTheme", "Something else").isNull());
    EXPECT_TRUE(texts.translate("QFileDialog", "OK").isNull()) << "only the standard buttons' context";
    EXPECT_TRUE(texts.translate(nullptr, "OK").isNull());
}

} // namespace
