#pragma once
// The frequently used strings dialog (command 32837, dialog 159) over StringsDialogModel: page tabs,
// the two-column list, the edit box with its option boxes and hot-key field, and the buttons.
#include <QDialog>
#include <functional>
#include <optional>

#include "formats/AppConfig.h"
#include "options/StringsDialogModel.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTreeWidget;

namespace vetra {

class KeyCaptureEdit;

class StringsDialog : public QDialog {
    Q_OBJECT
public:
    StringsDialog(std::vector<StringPage> pages, QWidget *parent = nullptr);

    StringsDialogModel &model() { return model_; }
    // What the dialog closed with: the chosen string after "送出 (&O)", nothing after "关闭 (&C)".
    const std::optional<StoredString> &chosen() const { return chosen_; }

    QTabBar *pageTabs() const { return tabs_; }
    QTreeWidget *list() const { return list_; }
    QPlainTextEdit *editBox() const { return edit_; }
    QCheckBox *controlBox() const { return control_; }
    QCheckBox *ansiBox() const { return ansi_; }
    KeyCaptureEdit *keyField() const { return key_; }
    QPushButton *button(int i) const { return buttons_[i]; } // 新建, 修改, 删除, 送出, 关闭
    QPushButton *pageButton(int i) const { return pageButtons_[i]; } // 新, 改, 删, <, >
    QPushButton *upButton() const { return up_; }
    QPushButton *downButton() const { return down_; }

    // Questions (UTF-8); tests answer for the user.
    std::function<bool(const QString &question, bool yesNo)> confirm;
    std::function<void(const QString &text)> error;
    std::function<std::optional<QString>(const QString &current)> askName;

public slots:
    void send();
    void reject() override; // closes without a text, whatever the mode (a request to end included)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // In edit mode Esc and the window's close do nothing.
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void fillTabs();
    void fillList();
    void refresh();
    void readFields();
    void pressFirst();
    void pressModify();
    void pressThird();

    StringsDialogModel model_;
    std::optional<StoredString> chosen_;
    QTabBar *tabs_;
    QTreeWidget *list_;
    QPlainTextEdit *edit_;
    QCheckBox *control_;
    QCheckBox *ansi_;
    KeyCaptureEdit *key_;
    QPushButton *buttons_[5];
    QPushButton *pageButtons_[5];
    QPushButton *up_;
    QPushButton *down_;
};

// Placement of the dialog as stored (left, top, right, bottom of its rectangle).
void PlaceStringsDialog(QDialog &dialog, const WindowPlacement &placement);
WindowPlacement StringsDialogPlacement(const QDialog &dialog);

// Command 32837 over the data folder's "FUS": opens the dialog, and after it closes writes "FUS"
// when anything changed (then `reload` runs) and stores the placement. The chosen text, or nothing.
// A damaged file is said so; its unreadable rest is kept beside it when the file is rewritten.
std::optional<StoredString> RunStringsDialog(const std::string &path, WindowPlacement &placement,
                                             const std::function<void()> &reload, QWidget *parent);

} // namespace vetra
