#pragma once
// The tool bar customization dialog: binds two lists and six buttons to a ToolbarOrderModel.
#include <QDialog>
#include <functional>

#include "options/ToolbarOrderModel.h"

class QListWidget;

namespace vetra {

class ToolbarDialog : public QDialog {
    Q_OBJECT
public:
    // changed runs after every change with the order to show (the bar is laid out again).
    ToolbarDialog(ToolbarOrderModel &model, std::function<void(const std::vector<uint8_t> &)> changed,
                  QWidget *parent = nullptr);

private:
    void fill();
    QString textOf(int tableIndex) const;
    void apply(bool changedModel);

    ToolbarOrderModel &model_;
    std::function<void(const std::vector<uint8_t> &)> changed_;
    QListWidget *available_;
    QListWidget *shown_;
};

} // namespace vetra
