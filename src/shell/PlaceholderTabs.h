#pragma once
// Tab objects for what the program cannot open yet: a BBS tab without a socket and a web tab
// without a page. They show the address they were opened with and nothing more.
#include <QLabel>

#include "shell/AddressTarget.h"
#include "platform/qt/QtText.h"
#include "shell/MainFrame.h"

namespace vetra {

class PlaceholderBbsTab : public FrameTab {
public:
    explicit PlaceholderBbsTab(BbsAddress address) : address_(std::move(address)) {}
    uint8_t tabState() const override { return kStateClosed; }
    std::string tabName() const override { return address_.host; }
    std::string tabAddress() const override { return "telnet://" + address_.host; }
    std::string tabPort() const override { return address_.port; }

private:
    BbsAddress address_;
};

class PlaceholderWebTab : public FrameTab {
public:
    explicit PlaceholderWebTab(std::string url) : url_(std::move(url)) {}
    uint8_t tabState() const override { return kStateWebPage; }
    std::string tabName() const override { return url_; }
    std::string tabAddress() const override { return url_; }

private:
    std::string url_;
};

inline MadeTab MakePlaceholderBbs(const BbsAddress &address) { return {new PlaceholderBbsTab(address), nullptr}; }

inline MadeTab MakePlaceholderWeb(const std::string &url)
{
    auto *window = new QLabel;
    window->setObjectName("WebView");
    window->setAlignment(Qt::AlignCenter);
    window->setText(FromProgramText(url));
    return {new PlaceholderWebTab(url), window};
}

} // namespace vetra
