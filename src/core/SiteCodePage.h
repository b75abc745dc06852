#pragma once
// The code page a site speaks. The screen keeps the host's double-byte bytes, one a cell, in one
// of two screen forms; a UTF-8 site's text is turned into its screen form on the way in.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vetra {

enum class SiteCodePage : uint8_t {
    Gb,       // GBK (the default)
    Big5,     // Big5 with the UAO 2.50 extension
    Utf8Gb,   // UTF-8 host, kept on the screen as GBK
    Utf8Big5, // UTF-8 host, kept on the screen as Big5-UAO
};

// The double-byte form cells hold.
enum class ScreenForm : uint8_t { Gb, Big5 };

constexpr ScreenForm ScreenFormOf(SiteCodePage p)
{
    return p == SiteCodePage::Big5 || p == SiteCodePage::Utf8Big5 ? ScreenForm::Big5 : ScreenForm::Gb;
}
constexpr bool IsUtf8Host(SiteCodePage p) { return p == SiteCodePage::Utf8Gb || p == SiteCodePage::Utf8Big5; }

// The names addresses, the command line and the per-site file use: gb, big5, utf8-gb, utf8-big5.
std::string_view CodePageName(SiteCodePage p);
std::optional<SiteCodePage> ParseCodePageName(std::string_view name);

} // namespace vetra
