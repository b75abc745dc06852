#include "shell/commands/AcceleratorKeys.h"

#include "formats/MenuFile.h"

namespace vetra {
namespace {

struct VkKey {
    uint16_t vk;
    int key;
};

// Keys outside the letter, digit, function-key and keypad ranges.
const VkKey kNamedKeys[] = {
    {8, Qt::Key_Backspace}, {9, Qt::Key_Tab},       {13, Qt::Key_Return},    {19, Qt::Key_Pause},
    {27, Qt::Key_Escape},   {32, Qt::Key_Space},    {33, Qt::Key_PageUp},    {34, Qt::Key_PageDown},
    {35, Qt::Key_End},      {36, Qt::Key_Home},     {37, Qt::Key_Left},      {38, Qt::Key_Up},
    {39, Qt::Key_Right},    {40, Qt::Key_Down},     {44, Qt::Key_Print},     {45, Qt::Key_Insert},
    {46, Qt::Key_Delete},   {106, Qt::Key_Asterisk}, {107, Qt::Key_Plus},    {109, Qt::Key_Minus},
    {110, Qt::Key_Period},  {111, Qt::Key_Slash},   {186, Qt::Key_Semicolon}, {187, Qt::Key_Equal},
    {188, Qt::Key_Comma},   {189, Qt::Key_Minus},   {190, Qt::Key_Period},   {191, Qt::Key_Slash},
    {192, Qt::Key_QuoteLeft}, {219, Qt::Key_BracketLeft}, {220, Qt::Key_Backslash},
    {221, Qt::Key_BracketRight}, {222, Qt::Key_Apostrophe},
};

int QtKeyOf(uint16_t vk)
{
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk; // Qt uses the same codes
    if (vk >= 112 && vk <= 135) return Qt::Key_F1 + (vk - 112);
    if (vk >= 96 && vk <= 105) return Qt::Key_0 + (vk - 96) + int(Qt::KeypadModifier);
    for (const VkKey &k : kNamedKeys)
        if (k.vk == vk) return k.key + (vk >= 106 && vk <= 111 ? int(Qt::KeypadModifier) : 0);
    return 0;
}

} // namespace

QKeySequence AcceleratorKey(uint8_t modifiers, uint16_t vk)
{
    int key = QtKeyOf(vk);
    if (!key) return {};
    if (modifiers & kAccelShift) key += int(Qt::ShiftModifier);
    if (modifiers & kAccelCtrl) key += int(Qt::ControlModifier);
    if (modifiers & kAccelAlt) key += int(Qt::AltModifier);
    return QKeySequence(key);
}

std::vector<Accelerator> MenuAccelerators(const MenuFile &file)
{
    std::vector<Accelerator> out;
    for (const MenuAccel &a : file.accels) {
        QKeySequence key = AcceleratorKey(a.modifiers, a.vk);
        if (!key.isEmpty()) out.push_back({key, a.command});
    }
    return out;
}

} // namespace vetra
