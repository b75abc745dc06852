#pragma once
// A web tab without a page, until the web part exists: it shows the address it was opened with
// and nothing more.
#include <QLabel>

#include "platform/MadeTab.h"
#include "platform/qt/QtText.h"

namespace vetra {

class PlaceholderWebTab : public TabObject {
public:
    explicit PlaceholderWebTab(std::string url) : url_(std::move(url)) {}
    uint8_t tabState() const override { return kStateWebPage; }
    std::string tabName() const override { return url_; }
    std::string tabAddress() const override { return url_; }

private:
    std::string url_;
};

inline MadeTab MakePlaceholderWeb(const std::string &url)
{
    auto *window = new QLabel;
    window->setObjectName("WebView");
    window->setAlignment(Qt::AlignCenter);
    window->setText(FromProgramText(url));
    return {new PlaceholderWebTab(url), window};
}

} // namespace vetra
