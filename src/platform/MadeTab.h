#pragma once
// What a maker of tabs hands the main window: the new tab object and, for a kind that shows a
// window of its own in the work area (a web page), that window. The frame takes both over; with
// no window the tab is shown in the terminal view.
#include "platform/TabObject.h"

class QWidget;

namespace vetra {

struct MadeTab {
    TabObject *object = nullptr; // null: nothing was made
    QWidget *window = nullptr;
};

} // namespace vetra
