#pragma once
// The widgets that show the histories: the address bar's drop-down list and the connection
// history menu. The frame calls these from History's change callbacks.
#include <QPixmap>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/CommandIds.h"

class QComboBox;
class QMenu;

namespace vetra {

// Makes the drop-down list hold `typed` (program code page), keeping the text being edited.
void ShowTypedAddresses(QComboBox &bar, const std::vector<std::string> &typed);

// One item per entry from the top: its icon out of "Icons.bmp" (16 x 16 images side by side), its
// name, and the command kCmdHistoryFirst + its position handed to `run` when chosen.
void FillConnectionHistoryMenu(QMenu &menu, const std::vector<std::string> &items, const QPixmap &iconStrip,
                               const std::function<void(uint16_t)> &run);

} // namespace vetra
