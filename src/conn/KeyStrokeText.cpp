// The text names of key combinations, shown by the key map editor and the hot-key settings.
#include "conn/KeyMap.h"
#include "core/UiText.h"

#include <cctype>

namespace vetra {
namespace {

struct KeyName {
    uint16_t vk;
    const char *name;
};

// The block keys by their own names; their keypad twins are in the key table as "Num …".
constexpr KeyName kNavigationNames[] = {
    {33, "PageUp"}, {34, "PageDown"}, {35, "End"},   {36, "Home"},   {37, "Left"},
    {38, "Up"},     {39, "Right"},    {40, "Down"},  {45, "Insert"}, {46, "Del"},
};

constexpr KeyName kKeyNames[] = {
    {8, "Backspace"},     {9, "Tab"},          {12, "Num Clear"},    {13, "Enter"},       {16, "Shift"},
    {17, "Ctrl"},         {18, "Alt"},         {19, "Pause"},        {20, "Caps Lock"},   {27, "Esc"},
    {32, "Space"},        {45, "Num Ins"},     {46, "Num Del"},      {35, "Num End"},     {40, "Num Down"},
    {34, "Num PageDown"}, {37, "Num Left"},    {39, "Num Right"},    {36, "Num Home"},    {38, "Num Up"},
    {33, "Num PageUp"},   {44, "Print Screen"}, {96, "Num 0"},       {97, "Num 1"},       {98, "Num 2"},
    {99, "Num 3"},        {100, "Num 4"},      {101, "Num 5"},       {102, "Num 6"},      {103, "Num 7"},
    {104, "Num 8"},       {105, "Num 9"},      {110, "Num ."},       {106, "*"},          {107, "+"},
    {109, "-"},           {111, "/"},          {112, "F1"},          {113, "F2"},         {114, "F3"},
    {115, "F4"},          {116, "F5"},         {117, "F6"},          {118, "F7"},         {119, "F8"},
    {120, "F9"},          {121, "F10"},        {122, "F11"},         {123, "F12"},        {144, "Num Lock"},
    {145, "Scroll Lock"}, {186, ";"},          {187, "+"},           {188, ","},          {189, "-"},
    {190, "."},           {191, "/"},          {192, "`"},           {219, "["},          {220, "\\"},
    {221, "]"},           {222, "'"},
};
static_assert(std::size(kKeyNames) == 62);

template <size_t N>
const char *NameIn(const KeyName (&table)[N], uint16_t vk)
{
    for (const KeyName &k : table)
        if (k.vk == vk) return k.name;
    return nullptr;
}

constexpr const char *kNone = VETRA_TR_NOOP("vetra", "无");

bool SameNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool TakePrefix(std::string_view &text, std::string_view prefix)
{
    if (text.size() <= prefix.size() || !SameNoCase(text.substr(0, prefix.size()), prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

} // namespace

std::string KeyStrokeText(uint16_t vk, uint8_t flags)
{
    if (vk == 0 && flags == 0) return kNone;
    std::string text;
    if (flags & kKeyCtrl) text += "Ctrl+";
    if (flags & kKeyAlt) text += "Alt+";
    if (flags & kKeyShift) text += "Shift+";
    if ((vk >= vk::k0 && vk <= vk::k9) || (vk >= vk::kA && vk <= vk::kZ)) {
        text += char(vk);
    } else {
        const char *name = (flags & kKeyKeypad) ? nullptr : NameIn(kNavigationNames, vk);
        if (!name) name = NameIn(kKeyNames, vk);
        if (name) text += name;
    }
    return text.empty() ? kNone : text;
}

} // namespace vetra

namespace vetra {

std::optional<KeyStroke> ParseKeyStrokeText(std::string_view text)
{
    KeyStroke k;
    for (bool more = true; more;) {
        more = false;
        for (auto [prefix, flag] : {std::pair<std::string_view, uint8_t>{"Ctrl+", kKeyCtrl}, {"Alt+", kKeyAlt}, {"Shift+", kKeyShift}}) {
            if (!(k.flags & flag) && TakePrefix(text, prefix)) {
                k.flags |= flag;
                more = true;
            }
        }
    }
    if (text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0]))) {
        k.vk = uint16_t(std::toupper(static_cast<unsigned char>(text[0])));
        return k;
    }
    for (const KeyName &n : kNavigationNames) {
        if (SameNoCase(text, n.name)) {
            k.vk = n.vk;
            return k;
        }
    }
    // The main keyboard's signs before the keypad's, which the table lists first.
    for (uint16_t main : {vk::kOemPlus, vk::kOemMinus, vk::kOem2}) {
        if (text == NameIn(kKeyNames, main)) {
            k.vk = main;
            return k;
        }
    }
    for (const KeyName &n : kKeyNames) {
        if (!SameNoCase(text, n.name)) continue;
        k.vk = n.vk;
        if (vk::IsNavigationKey(n.vk)) k.flags |= kKeyKeypad;
        return k;
    }
    return std::nullopt;
}

} // namespace vetra
