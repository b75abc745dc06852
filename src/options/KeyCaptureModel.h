#pragma once
// The rules of the key-capture field: an edit field that records one key combination as it is
// pressed and shows its KeyStrokeText. The Qt field forwards its key events here.
#include <cstdint>
#include <string>

namespace vetra {

inline constexpr uint8_t kCaptureStyleDefault = 0x1C; // Shift, Ctrl, Alt
inline constexpr uint8_t kCaptureStyleKeyMap = 0xCC;  // Shift, Ctrl, keypad flag, bare Backspace
inline constexpr uint8_t kCaptureKeypad = 0x40;
inline constexpr uint8_t kCaptureBareBackspace = 0x80;

class KeyCaptureModel {
public:
    explicit KeyCaptureModel(uint8_t style = kCaptureStyleDefault) : style_(style) {}

    // Returns true when this press completes a key (the field then tells its dialog).
    bool KeyDown(uint16_t vk, bool extended);
    void KeyUp(uint16_t vk);
    void FocusLost();
    // Shows a stored combination (vk 0 and flags 0 is none); the next key press replaces it.
    void SetKey(uint16_t vk, uint8_t flags);
    void Clear() { SetKey(0, 0); }

    uint16_t vk() const { return vk_; }
    uint8_t flags() const { return flags_; }
    bool completed() const { return completed_; }
    std::string text() const; // UTF-8

private:
    uint8_t ModifierFlag(uint16_t vk) const;

    uint8_t style_;
    uint16_t vk_ = 0;
    uint8_t flags_ = 0;
    bool completed_ = false;
};

} // namespace vetra
