#pragma once
// The hyperlink page (dialog 404, "超链接") over HyperLinkModel.
#include <QWidget>
#include <functional>

#include "options/HyperLinkModel.h"
#include "options/SettingsSheet.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace vetra {

class ColourButton;

class HyperLinkPage : public QWidget, public SheetPage {
    Q_OBJECT
public:
    explicit HyperLinkPage(const AppConfig &config, QWidget *parent = nullptr);
    void applyPage() override; // the model then holds what OK stores
    HyperLinkModel &model() { return model_; }

    // Told when the page enters (false) or leaves (true) its edit mode.
    std::function<void(bool enabled)> sheetButtons;

    QTreeWidget *list() const { return list_; }
    QLineEdit *kindField() const { return kind_; }
    QLineEdit *programField() const { return program_; }
    QPushButton *newButton() const { return new_; }
    QPushButton *editButton() const { return edit_; }
    QPushButton *deleteButton() const { return delete_; }
    ColourButton *colourButton() const { return colour_; }

private:
    void fillList();
    void refresh();
    void readFields();

    HyperLinkModel model_;
    QCheckBox *underline_;
    QCheckBox *jump_;
    QTreeWidget *list_;
    QLineEdit *kind_;
    QLineEdit *program_;
    QPushButton *browse_;
    ColourButton *colour_;
    QPushButton *new_;
    QPushButton *edit_;
    QPushButton *delete_;
};

} // namespace vetra
