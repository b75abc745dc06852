#include "options/KeyCaptureModel.h"

#include "conn/KeyMap.h"

namespace vetra {

uint8_t KeyCaptureModel::ModifierFlag(uint16_t key) const
{
    switch (key) {
    case vk::kShift: return kKeyShift;
    case vk::kControl: return kKeyCtrl;
    case vk::kMenu: return kKeyAlt;
    default: return 0;
    }
}

bool KeyCaptureModel::KeyDown(uint16_t key, bool extended)
{
    if (completed_) SetKey(0, 0);
    if (const uint8_t mod = ModifierFlag(key)) {
        // The style's bits for Shift, Ctrl and Alt are the flags themselves.
        flags_ |= mod & style_;
        return false;
    }
    if (key == vk::kBack) {
        const bool modifierHeld = flags_ & (kKeyShift | kKeyCtrl | kKeyAlt);
        if (!modifierHeld && !(style_ & kCaptureBareBackspace)) return false;
    }
    if ((style_ & kCaptureKeypad) && vk::IsNavigationKey(key) && !extended) flags_ |= kKeyKeypad;
    vk_ = key;
    completed_ = true;
    return true;
}

void KeyCaptureModel::KeyUp(uint16_t key)
{
    if (!completed_) flags_ &= uint8_t(~ModifierFlag(key));
}

void KeyCaptureModel::FocusLost()
{
    if (!completed_) SetKey(0, 0);
}

void KeyCaptureModel::SetKey(uint16_t key, uint8_t flags)
{
    vk_ = key;
    flags_ = flags;
    // A shown combination counts as completed: the next press starts over instead of adding to it.
    completed_ = key != 0;
}

std::string KeyCaptureModel::text() const { return KeyStrokeText(vk_, flags_); }

} // namespace vetra
