#include "web/WebTabs.h"

#include "web/PopupGate.h"
#include "web/WebEngineLoader.h"
#include "web/WebPage.h"

namespace vetra {

WebTabs::WebTabs(MainFrame &frame, AppConfig &config, WebEngineSetup setup)
    : clock(MonotonicMs), frame_(frame), config_(config), setup_(std::move(setup))
{
}

WebEngine *WebTabs::engine()
{
    QString error;
    WebEngine *engine = LoadWebEngine(setup_, &error);
    if (!engine && !reported_ && reportError) reportError(error);
    if (!engine) reported_ = true;
    return engine;
}

MadeTab WebTabs::make(const std::string &url)
{
    WebEngine *engine = this->engine();
    if (!engine) return {};
    auto *page = new WebPage(*this, *engine, url);
    lastMade_ = page;
    if (!url.empty()) page->navigate(url);
    page->checkPage(); // a match closes the tab once the frame has added it
    return {page, page->window()};
}

WebPage *WebTabs::openWebTab(const std::string &url, bool activate)
{
    lastMade_ = nullptr;
    frame_.openWebTab(url, activate);
    WebPage *page = lastMade_;
    lastMade_ = nullptr;
    return page;
}

WebPage *WebTabs::currentPage() const { return dynamic_cast<WebPage *>(frame_.currentTab()); }

WebPage *WebTabs::pageAt(int index) const { return dynamic_cast<WebPage *>(frame_.tabAt(index)); }

} // namespace vetra
