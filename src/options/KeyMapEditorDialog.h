#pragma once
// The key map editor (dialog 161): the Qt controls over KeyMapEditorModel. OK writes the map's
// file and changes the map object in place, so connections holding it use the new keys at once.
#include <QDialog>
#include <functional>

#include "options/KeyMapEditorModel.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QDialogButtonBox;

namespace vetra {

class KeyCaptureEdit;

class KeyMapEditorDialog : public QDialog {
    Q_OBJECT
public:
    explicit KeyMapEditorDialog(KeyMap &map, QWidget *parent = nullptr);

    KeyMapEditorModel &model() { return model_; }
    QTreeWidget *list() const { return list_; }
    KeyCaptureEdit *keyField() const { return key_; }
    QLineEdit *valueField() const { return value_; }
    QPushButton *newButton() const { return new_; }
    QPushButton *modifyButton() const { return modify_; }
    QPushButton *deleteButton() const { return delete_; }
    QDialogButtonBox *buttons() const { return buttons_; }

    // Questions and errors; tests answer for the user. UTF-8 texts.
    std::function<bool(const QString &question)> confirm;
    std::function<void(const QString &text)> error;

public slots:
    void accept() override;

protected:
    // In edit mode Esc and the window's close do nothing (reject() itself always closes).
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void fillList();
    void refresh();
    void pressEdit(bool modify);
    void pressDelete();

    KeyMapEditorModel model_;
    QTreeWidget *list_;
    KeyCaptureEdit *key_;
    QLineEdit *value_;
    QPushButton *new_;
    QPushButton *modify_;
    QPushButton *delete_;
    QDialogButtonBox *buttons_;
};

// Opens the editor on `map`; true when OK saved it.
bool EditKeyMap(KeyMap &map, QWidget *parent);

} // namespace vetra
