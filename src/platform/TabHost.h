#pragma once
// The tab strip as tab objects see it. The main window implements it; ListTabHost (Platform.h) is
// the same without a window, for vetra-cli and the tests. Index arguments out of range do nothing.
#include <string>

#include "platform/TabObject.h"

namespace vetra {

class TabHost {
public:
    virtual ~TabHost() = default;
    // Inserts a tab for `object` at `index` (at the end when -1 or past it), labelled with its
    // name and with the icon of its kind; the tab owns the object from now on. Its index.
    virtual int addTab(TabObject &object, int index = -1) = 0;
    virtual int tabCount() const = 0;
    virtual int tabIndexOf(const TabObject &object) const = 0; // -1 when no tab holds it
    virtual int tabIcon(int index) const = 0;                  // -1 out of range
    virtual void setTabIcon(int index, int icon) = 0;
    virtual void renameTab(int index, const std::string &name) = 0;
    virtual void switchToTab(int index) = 0;
    // Removes the tab and calls its object's tabClosed.
    virtual void closeTab(int index) = 0;
};

} // namespace vetra
