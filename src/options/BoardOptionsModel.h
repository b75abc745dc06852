#pragma once
// The rules of the site settings sheet's "看板浏览" page: mouse browsing, the wheel, the highlight
// and hidden-push word lists and the highlight colour, from and back into a site's extras. The Qt
// page only binds widgets.
#include <string>
#include <vector>

#include "formats/SiteExtras.h"

namespace vetra {

class BoardOptionsModel {
public:
    // The background colours a highlighted line may take, by palette index 0-7.
    static const std::vector<std::string> &colourChoices();

    void attach(const SiteExtras &extras);
    // The page's fields laid over `extras` (the rest of it kept).
    void readBack(SiteExtras &extras) const;

    // One word a line, UTF-8, as typed: blanks around a word are cut, empty lines and repeats
    // dropped.
    static std::vector<std::string> Words(const std::string &lines);
    static std::string Lines(const std::vector<std::string> &words);

    bool mouseBrowsing = true;
    bool wheelByPage = true;
    bool imagePreviews = true;
    std::string highlightWords; // one a line
    int highlightColour = 4;    // index into colourChoices()
    std::string hiddenPushWords;
};

} // namespace vetra
