// The program's password dialog as the auto-reply page asks with it: "输入密码" then
// "再次确认密码", masked fields of at most 16 characters, OK only with text, the mismatch box
// starting over, Esc cancelling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "options/AutoReplyPage.h"
#include "shell/dialogs/WindowLock.h"

using namespace vetra;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Answers each modal dialog as it comes up, one step per dialog, in order.
class DialogScript {
public:
    explicit DialogScript(std::vector<std::function<void(QWidget *)>> steps) : steps_(std::move(steps))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w->property("answered").toBool() || next_ >= steps_.size()) return;
            w->setProperty("answered", true);
            steps_[next_++](w);
        });
        timer_.start(5);
    }
    std::size_t answered() const { return next_; }

private:
    std::vector<std::function<void(QWidget *)>> steps_;
    std::size_t next_ = 0;
    QTimer timer_;
};

// One entry: the dialog under `caption`, masked and cut to 16 characters, OK only once typed.
std::function<void(QWidget *)> Type(const char *caption, const QString &typed)
{
    return [caption, typed](QWidget *w) {
        auto *d = qobject_cast<PasswordDialog *>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        EXPECT_EQ(d->windowTitle(), U(caption));
        auto *field = d->findChild<QLineEdit *>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        QPushButton *ok = d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        EXPECT_FALSE(ok->isEnabled());
        QTest::keyClick(field, Qt::Key_Return); // nothing typed: stays open
        EXPECT_TRUE(d->isVisible());
        QTest::keyClicks(field, typed);
        EXPECT_EQ(field->text(), typed.left(16));
        EXPECT_TRUE(ok->isEnabled());
        QTest::keyClick(field, Qt::Key_Return);
    };
}

std::function<void(QWidget *)> Mismatch()
{
    return [](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr) << w->metaObject()->className();
        EXPECT_EQ(box->windowTitle(), U("错误"));
        EXPECT_EQ(box->text(), U("两次密码不同!"));
        box->accept();
    };
}

// A new protected reply: the two entries differ once, so both are asked again; the second pair
// becomes the run's password (the first 16 characters of what was typed) and the reply is masked.
TEST(PasswordDialog, ProtectingAReplyAsksTwiceAndStartsOverOnAMismatch)
{
    std::string password;
    PasswordDialogAsker asker;
    AutoReplyPage page({}, password, asker);
    page.QWidget::show();
    page.firstButton()->click(); // "新建 (&A)"
    QTest::keyClicks(page.triggerField(), "login:");
    QTest::keyClicks(page.replyField(), "guest");
    const QString longOne = "abcdefghijklmnopqrs";
    DialogScript script({Type("输入密码", "first"), Type("再次确认密码", "other"), Mismatch(),
                         Type("输入密码", longOne), Type("再次确认密码", longOne)});
    page.protectBox()->click();
    EXPECT_EQ(script.answered(), 5u);
    EXPECT_EQ(password, "abcdefghijklmnop");
    EXPECT_TRUE(page.protectBox()->isChecked());
    EXPECT_EQ(page.replyField()->toPlainText(), "*****");
}

// Esc on the first entry refuses: the box is unchecked again and no password is remembered.
TEST(PasswordDialog, EscCancelsAndLeavesTheReplyUnprotected)
{
    std::string password;
    PasswordDialogAsker asker;
    AutoReplyPage page({}, password, asker);
    page.QWidget::show();
    page.firstButton()->click();
    QTest::keyClicks(page.replyField(), "guest");
    DialogScript script({[](QWidget *w) {
        ASSERT_NE(qobject_cast<PasswordDialog *>(w), nullptr);
        QTest::keyClick(w, Qt::Key_Escape);
    }});
    page.protectBox()->click();
    EXPECT_EQ(script.answered(), 1u);
    EXPECT_FALSE(page.protectBox()->isChecked());
    EXPECT_TRUE(password.empty());
    EXPECT_EQ(page.replyField()->toPlainText(), "guest");
}

} // namespace
