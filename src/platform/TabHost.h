#pragma once
// The tab strip as the connections and web pages see it (the main window implements it).
#include <string>

namespace vetra {

// Tab images: indices into the tab icon strip.
enum TabImage : int {
    kTabConnected = 0,
    kTabClosed = 1,
    kTabNewData = 2,
    kTabBell = 5,
    kTabLocal = 6,
    kTabConnecting = 7,
    kTabWebPage = 8,
};

// What a tab holds: a connection, an editor document or a web page.
class TabObject {
public:
    virtual ~TabObject() = default;
    // Its tab was closed. Destroys the object, or (a connection still looking up its host) marks it
    // to be destroyed when the lookup reports.
    virtual void TabClosed() { delete this; }
};

class TabHost {
public:
    virtual ~TabHost() = default;
    virtual int AddTab(TabObject &object, const std::string &name, int image) = 0; // its index
    virtual int TabCount() = 0;
    virtual int TabIndexOf(const TabObject &object) = 0; // -1 when it has no tab
    virtual int GetTabImage(int index) = 0;
    virtual void SetTabImage(int index, int image) = 0;
    virtual void SwitchToTab(int index) = 0;
    virtual void CloseTab(int index) = 0; // calls the object's TabClosed
};

} // namespace vetra
