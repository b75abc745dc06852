#include "view/VirtualKeys.h"

#include "conn/VirtualKey.h"

namespace vetra {
namespace {

struct QtVk {
    int key;
    uint16_t vk;
};

// Shifted punctuation arrives as its own Qt key; it maps onto the key that carries it.
constexpr QtVk kKeys[] = {
    {Qt::Key_Backspace, vk::kBack},     {Qt::Key_Tab, vk::kTab},          {Qt::Key_Backtab, vk::kTab},
    {Qt::Key_Clear, vk::kClear},        {Qt::Key_Return, vk::kReturn},    {Qt::Key_Enter, vk::kReturn},
    {Qt::Key_Pause, vk::kPause},        {Qt::Key_CapsLock, vk::kCapital}, {Qt::Key_Escape, vk::kEscape},
    {Qt::Key_Space, vk::kSpace},        {Qt::Key_PageUp, vk::kPrior},     {Qt::Key_PageDown, vk::kNext},
    {Qt::Key_End, vk::kEnd},            {Qt::Key_Home, vk::kHome},        {Qt::Key_Left, vk::kLeft},
    {Qt::Key_Up, vk::kUp},              {Qt::Key_Right, vk::kRight},      {Qt::Key_Down, vk::kDown},
    {Qt::Key_Print, vk::kSnapshot},     {Qt::Key_Insert, vk::kInsert},    {Qt::Key_Delete, vk::kDelete},
    {Qt::Key_NumLock, vk::kNumLock},    {Qt::Key_ScrollLock, vk::kScroll},
    {Qt::Key_Semicolon, vk::kOem1},     {Qt::Key_Colon, vk::kOem1},       {Qt::Key_Equal, vk::kOemPlus},
    {Qt::Key_Plus, vk::kOemPlus},       {Qt::Key_Comma, vk::kOemComma},   {Qt::Key_Less, vk::kOemComma},
    {Qt::Key_Minus, vk::kOemMinus},     {Qt::Key_Underscore, vk::kOemMinus}, {Qt::Key_Period, vk::kOemPeriod},
    {Qt::Key_Greater, vk::kOemPeriod},  {Qt::Key_Slash, vk::kOem2},       {Qt::Key_Question, vk::kOem2},
    {Qt::Key_QuoteLeft, vk::kOem3},     {Qt::Key_AsciiTilde, vk::kOem3},  {Qt::Key_BracketLeft, vk::kOem4},
    {Qt::Key_BraceLeft, vk::kOem4},     {Qt::Key_Backslash, vk::kOem5},   {Qt::Key_Bar, vk::kOem5},
    {Qt::Key_BracketRight, vk::kOem6},  {Qt::Key_BraceRight, vk::kOem6},  {Qt::Key_Apostrophe, vk::kOem7},
    {Qt::Key_QuoteDbl, vk::kOem7},
    {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'}, {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
};

// On the keypad these are the operator keys, not the main block's.
constexpr QtVk kKeypadKeys[] = {
    {Qt::Key_Asterisk, vk::kMultiply}, {Qt::Key_Plus, vk::kAdd},     {Qt::Key_Minus, vk::kSubtract},
    {Qt::Key_Period, vk::kDecimal},    {Qt::Key_Slash, vk::kDivide}, {Qt::Key_Comma, vk::kDecimal},
};

std::optional<uint16_t> Lookup(const QtVk *table, size_t n, int key)
{
    for (size_t i = 0; i < n; ++i)
        if (table[i].key == key) return table[i].vk;
    return std::nullopt;
}

std::optional<uint16_t> VkOf(int key, bool keypad)
{
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return uint16_t(vk::kNumpad0 + (key - Qt::Key_0));
    if (keypad)
        if (auto v = Lookup(kKeypadKeys, std::size(kKeypadKeys), key)) return v;
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return uint16_t(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return uint16_t(vk::kF1 + (key - Qt::Key_F1));
    return Lookup(kKeys, std::size(kKeys), key);
}

} // namespace

uint8_t KeyPress::flags() const
{
    return uint8_t((shift ? kKeyShift : 0) | (ctrl ? kKeyCtrl : 0) | (alt ? kKeyAlt : 0) |
                   (!extended && vk::IsNavigationKey(vk) ? kKeyKeypad : 0));
}

std::optional<KeyPress> VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    auto v = VkOf(qtKey, keypad);
    if (!v) return std::nullopt;
    KeyPress k;
    k.vk = *v;
    k.extended = !(keypad && vk::IsNavigationKey(k.vk));
    k.shift = modifiers.testFlag(Qt::ShiftModifier);
    k.ctrl = modifiers.testFlag(Qt::ControlModifier);
    k.alt = modifiers.testFlag(Qt::AltModifier);
    return k;
}

} // namespace vetra
