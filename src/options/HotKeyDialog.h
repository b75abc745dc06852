#pragma once
// The hot-key dialog ("自定义操作热键", command kCmdHotKeys): the Qt widgets bound to HotKeyModel. OK writes
// "UI"; the caller rebuilds the menu bar and accelerators from it afterwards.
#include <QDialog>
#include <QLineEdit>
#include <string>

#include "options/KeyCaptureEdit.h"
#include "options/HotKeyModel.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vetra {

class HotKeyDialog : public QDialog {
    Q_OBJECT
public:
    // Shows `readFrom` (the menu file in the interface language) and writes what OK keeps to `uiPath`.
    HotKeyDialog(const std::string &uiPath, QWidget *parent = nullptr, const std::string &readFrom = {});

    HotKeyModel &model() { return model_; }
    QTreeWidget *tree() const { return tree_; }
    KeyCaptureEdit *keyField() const { return capture_; }
    QLineEdit *letterField() const { return letter_; }
    QListWidget *keyList() const { return keys_; }
    QLabel *holder() const { return holder_; }
    QPushButton *applyButton() const { return apply_; }
    QPushButton *removeButton() const { return remove_; }

    // Tests answer the questions for the user.
    std::function<bool(const QString &question)> confirm;

public slots:
    void accept() override; // writes "UI"; stays open when it cannot

private:
    void buildTree();
    void refreshTexts();
    void entrySelected();
    void refreshSide();
    bool askUser(const std::string &question);

    std::string path_;
    HotKeyModel model_;
    QTreeWidget *tree_;
    QListWidget *keys_;
    KeyCaptureEdit *capture_;
    QLabel *holder_;
    QLineEdit *letter_;
    QPushButton *apply_;
    QPushButton *remove_;
    std::vector<QTreeWidgetItem *> items_; // by entry index
};

// Runs the dialog over the data folder's "UI"; true when the user confirmed and the file was written.
bool RunHotKeyDialog(const std::string &uiPath, QWidget *parent, const std::string &readFrom = {});

} // namespace vetra
