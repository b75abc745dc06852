#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "shell/dialogs/FindDialog.h"

namespace vetra {
namespace {

TEST(FindDialog, StartsWithTheLastTextDownwardsAndReportsItsFields)
{
    auto *dialog = new FindDialog("abc");
    EXPECT_EQ(dialog->textField()->text(), "abc");
    EXPECT_EQ(dialog->wholeBufferBox()->text(), QString::fromUtf8("查找整个缓冲区(&B)"));
    EXPECT_FALSE(dialog->upButton()->isChecked());
    std::vector<FindDialogModel> asked;
    dialog->onFindNext = [&](const FindDialogModel &m) { asked.push_back(m); };
    dialog->textField()->setText(QString::fromUtf8("中文"));
    dialog->matchCaseBox()->setChecked(true);
    dialog->wholeBufferBox()->setChecked(true);
    dialog->upButton()->setChecked(true);
    dialog->findNextButton()->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "\xD6\xD0\xCE\xC4");
    EXPECT_TRUE(asked[0].matchCase);
    EXPECT_TRUE(asked[0].wholeBuffer);
    EXPECT_FALSE(asked[0].down);
    EXPECT_EQ(asked[0].notFoundText(), "\xCE\xB4\xD5\xD2\xB5\xBD \xD6\xD0\xCE\xC4") << "未找到 and the text";
    dialog->textField()->clear();
    EXPECT_FALSE(dialog->findNextButton()->isEnabled()) << "nothing to find";
    delete dialog;
}

} // namespace
} // namespace vetra
