#include "shell/history/HistoryWidgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include "platform/qt/QtText.h"
#include "shell/history/History.h"
#include "platform/qt/QtPictures.h"

namespace vetra {

namespace {

QString Text(const std::string &gbk) { return FromProgramText(gbk); }

constexpr int kIconSize = 16;

} // namespace

void ShowTypedAddresses(QComboBox &bar, const std::vector<std::string> &typed)
{
    QString editing = bar.currentText();
    int caret = bar.lineEdit() ? bar.lineEdit()->cursorPosition() : 0;
    QSignalBlocker quiet(bar);
    bar.clear();
    for (const std::string &t : typed) bar.addItem(Text(t));
    bar.setCurrentIndex(-1);
    bar.setEditText(editing);
    if (bar.lineEdit()) bar.lineEdit()->setCursorPosition(caret);
}

void FillConnectionHistoryMenu(QMenu &menu, const std::vector<std::string> &items, const QPixmap &iconStrip,
                               const std::function<void(uint16_t)> &run)
{
    menu.clear();
    int icons = iconStrip.isNull() ? 0 : iconStrip.width() / kIconSize;
    for (std::size_t i = 0; i < items.size() && i < kMaxRecentItems; ++i) {
        auto command = uint16_t(kCmdHistoryFirst + i);
        QPixmap icon = StripImage(iconStrip, icons, RecentItemIcon(items[i]));
        QAction *action = menu.addAction(QIcon(icon), Text(RecentItemName(items[i])));
        action->setData(command);
        QObject::connect(action, &QAction::triggered, &menu, [run, command] {
            if (run) run(command);
        });
    }
}

} // namespace vetra
