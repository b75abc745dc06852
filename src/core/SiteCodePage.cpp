/*
 * One small table is scanned in both directions, page to name and name to page.
 */
#include "core/SiteCodePage.h"

#include <array>

namespace vetra {

namespace {
constexpr std::array<std::pair<SiteCodePage, std::string_view>, 4> kNames = {{
    {SiteCodePage::Gb, "gb"},
    {SiteCodePage::Big5, "big5"},
    {SiteCodePage::Utf8Gb, "utf8-gb"},
    {SiteCodePage::Utf8Big5, "utf8-big5"},
}};
} // namespace

std::string_view CodePageName(SiteCodePage p)
{
    for (const auto &[page, name] : kNames)
        if (page == p) return name;
    // Reached only by a value that matches no table entry.
    return "gb";
}

std::optional<SiteCodePage> ParseCodePageName(std::string_view name)
{
    for (const auto &[page, n] : kNames)
        if (n == name) return page;
    // The comparison is case-sensitive, so "GB" finds nothing.
    return std::nullopt;
}

} // namespace vetra
