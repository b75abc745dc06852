/*
 * Carries a site's board options between a SiteExtras record and plain fields that a page can
 * edit. attach fills the fields and readBack writes them out again; in between, each word list is
 * one string with a word per line. The record's other members are left alone.
 */
#include "options/BoardOptionsModel.h"

#include <algorithm>

#include "core/UiText.h"

namespace vetra {

// A colour's position here is the number kept in the extras, so reordering the list would change
// what existing settings mean.
const std::vector<std::string> &BoardOptionsModel::colourChoices()
{
    static const std::vector<std::string> kChoices = {
        VETRA_TR_NOOP("vetra", "黑色"), VETRA_TR_NOOP("vetra", "红色"), VETRA_TR_NOOP("vetra", "绿色"),
        VETRA_TR_NOOP("vetra", "黄色"), VETRA_TR_NOOP("vetra", "蓝色"), VETRA_TR_NOOP("vetra", "紫色"),
        VETRA_TR_NOOP("vetra", "青色"), VETRA_TR_NOOP("vetra", "白色")};
    return kChoices;
}

void BoardOptionsModel::attach(const SiteExtras &e)
{
    mouseBrowsing = e.mouseBrowsing;
    wheelByPage = e.wheelByPage;
    imagePreviews = e.imagePreviews;
    highlightWords = Lines(e.highlightWords);
    // Clamped on the way in so the index always names a palette entry: with eight colours, 9
    // becomes 7 and -1 becomes 0.
    highlightColour = std::clamp<int>(e.highlightColour, 0, int(colourChoices().size()) - 1);
    hiddenPushWords = Lines(e.hiddenPushWords);
}

void BoardOptionsModel::readBack(SiteExtras &e) const
{
    e.mouseBrowsing = mouseBrowsing;
    e.wheelByPage = wheelByPage;
    e.imagePreviews = imagePreviews;
    e.highlightWords = Words(highlightWords);
    e.highlightColour = std::clamp<int>(highlightColour, 0, int(colourChoices().size()) - 1);
    e.hiddenPushWords = Words(hiddenPushWords);
}

std::vector<std::string> BoardOptionsModel::Words(const std::string &lines)
{
    std::vector<std::string> out;
    size_t start = 0;
    // With `<=`, empty text or a final newline gives one last empty piece, which is skipped below.
    while (start <= lines.size()) {
        size_t end = lines.find('\n', start);
        if (end == std::string::npos) end = lines.size();
        std::string w = lines.substr(start, end - start);
        const size_t first = w.find_first_not_of(" \t\r");
        if (first != std::string::npos) {
            w = w.substr(first, w.find_last_not_of(" \t\r") - first + 1);
            if (std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
        }
        start = end + 1;
    }
    return out;
}

std::string BoardOptionsModel::Lines(const std::vector<std::string> &words)
{
    std::string out;
    // The newline goes before a word, so the text gets no trailing one.
    for (const std::string &w : words) out += (out.empty() ? "" : "\n") + w;
    return out;
}

} // namespace vetra
