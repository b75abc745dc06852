#pragma once
// Command kCmdFind: the one modeless find dialog over the terminal view. Find again raises it; a
// closed dialog is forgotten; a web tab is searched by its own engine through the same dialog.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "shell/dialogs/FindDialog.h"

namespace vetra {

class BbsView;
class MainFrame;

class FindCommand : public QObject {
public:
    FindCommand(MainFrame &frame, BbsView &view);
    FindDialog *dialog() const { return dialog_; }

    // "未找到 " and the text, titled with the program's name; replaceable for tests.
    std::function<void(const QString &text)> showNotFound;

private:
    void open();

    MainFrame &frame_;
    BbsView &view_;
    QPointer<FindDialog> dialog_;
};

} // namespace vetra
