#pragma once
// The web tabs of the main window: opening them (the engine module is loaded on the first), the
// current one, and what the pages need of the rest of the program.
#include <QString>
#include <functional>
#include <string>

#include "shell/frame/MainFrame.h"
#include "web/WebEngine.h"

namespace vetra {

class WebPage;

class WebTabs {
public:
    WebTabs(MainFrame &frame, AppConfig &config, WebEngineSetup setup);

    // The frame's maker of web tabs: a page on `url` (program code page), navigating at once.
    // Null when the engine cannot be loaded (the user is told once).
    MadeTab make(const std::string &url);
    // A new tab on `url`, made current with `activate`; the page, or null.
    WebPage *openWebTab(const std::string &url, bool activate);
    WebPage *currentPage() const;
    // The engine, loaded now if it was not yet; null when it cannot be.
    WebEngine *engine();
    WebPage *pageAt(int index) const;

    MainFrame &frame() { return frame_; }
    AppConfig &config() { return config_; }
    int64_t now() const { return clock(); }

    // Told the address of every page that finished loading.
    std::function<void(const std::string &)> addVisitedAddress;
    // Shown when the engine cannot be loaded.
    std::function<void(const QString &)> reportError;
    std::function<int64_t()> clock;

private:
    MainFrame &frame_;
    AppConfig &config_;
    WebEngineSetup setup_;
    WebPage *lastMade_ = nullptr;
    bool reported_ = false;
};

} // namespace vetra
