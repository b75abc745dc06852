#pragma once
// The platform as the logic sees it: one record of interfaces, handed to whoever needs it (the
// connections get it in their ConnContext). The null implementations do nothing (no network, no
// tabs, no sound); the program and the tests fill in real ones.
#include <memory>
#include <string>
#include <vector>

#include "platform/HistoryHooks.h"
#include "platform/MainWindowHooks.h"
#include "platform/Network.h"
#include "platform/Shell.h"
#include "platform/Sound.h"
#include "platform/TabHost.h"

namespace vetra {

class NullNetwork : public Network {
public:
    bool MayGoOnline() override { return false; }
    std::unique_ptr<Socket> NewSocket(SocketListener &) override { return nullptr; }
    void LookUp(const std::string &, LookupDone) override {}
};

class NullTabHost : public TabHost {
public:
    int addTab(TabObject &, int) override { return -1; }
    int tabCount() const override { return 0; }
    int tabIndexOf(const TabObject &) const override { return -1; }
    int tabIcon(int) const override { return -1; }
    void setTabIcon(int, int) override {}
    void renameTab(int, const std::string &) override {}
    void switchToTab(int) override {}
    void closeTab(int) override {}
};

// A tab strip without a window: a list of objects with their names and icons. Serves vetra-cli and
// tests.
class ListTabHost : public TabHost {
public:
    struct Tab {
        TabObject *object;
        std::string name;
        int image;
    };
    std::vector<Tab> tabs;
    int current = -1;

    int addTab(TabObject &object, int index = -1) override
    {
        if (index < 0 || index > tabCount()) index = tabCount();
        tabs.insert(tabs.begin() + index, {&object, object.tabName(), TabIconByKind(object.tabState())});
        if (current >= index) ++current;
        return index;
    }
    int tabCount() const override { return int(tabs.size()); }
    int tabIndexOf(const TabObject &object) const override
    {
        for (size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i].object == &object) return int(i);
        return -1;
    }
    int tabIcon(int index) const override { return valid(index) ? tabs[index].image : -1; }
    void setTabIcon(int index, int image) override
    {
        if (valid(index)) tabs[index].image = image;
    }
    void renameTab(int index, const std::string &name) override
    {
        if (valid(index)) tabs[index].name = name;
    }
    void switchToTab(int index) override
    {
        if (valid(index)) current = index;
    }
    void closeTab(int index) override
    {
        if (!valid(index)) return;
        TabObject *object = tabs[index].object;
        tabs.erase(tabs.begin() + index);
        if (current >= int(tabs.size())) current = int(tabs.size()) - 1;
        object->tabClosed();
    }

private:
    bool valid(int index) const { return index >= 0 && index < int(tabs.size()); }
};

class NullSound : public Sound {
public:
    void Beep() override {}
    void PlayWav(const std::string &) override {}
};

class NullMainWindow : public MainWindowHooks {
public:
    bool IsForeground() override { return true; }
    void BringToFront() override {}
    void FlashTitle() override {}
};

class NullHistory : public HistoryHooks {
public:
    void AddConnectionHistory(const std::string &) override {}
    void AddVisitedAddress(const std::string &) override {}
    void ShowAddress(const std::string &) override {}
};

class NullShell : public Shell {
public:
    bool OpenUrl(const std::string &) override { return false; }
    bool StartProgram(const std::string &, const std::string &) override { return false; }
};

struct Platform {
    Network *network;
    TabHost *tabs;
    Sound *sound;
    MainWindowHooks *window;
    HistoryHooks *history;
    Shell *shell;
};

inline Platform NullPlatform()
{
    static NullNetwork network;
    static NullTabHost tabs;
    static NullSound sound;
    static NullMainWindow window;
    static NullHistory history;
    static NullShell shell;
    return {&network, &tabs, &sound, &window, &history, &shell};
}

// `p` with every null member replaced by the null implementation, so no member is ever null.
inline Platform CompletePlatform(Platform p)
{
    Platform n = NullPlatform();
    return {p.network ? p.network : n.network, p.tabs ? p.tabs : n.tabs,
            p.sound ? p.sound : n.sound,       p.window ? p.window : n.window,
            p.history ? p.history : n.history, p.shell ? p.shell : n.shell};
}

} // namespace vetra
