#include <gtest/gtest.h>

#include "conn/VirtualKey.h"
#include "view/VirtualKeys.h"

namespace vetra {
namespace {

TEST(VirtualKeysTest, QtKeysBecomeTheNumbersKeyMapsStore)
{
    const auto kp = Qt::KeypadModifier;
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        uint16_t vk;
        uint8_t flags;
    } cases[] = {
        {Qt::Key_Up, {}, vk::kUp, 0},
        {Qt::Key_Up, kp, vk::kUp, kKeyKeypad},             // the keypad's arrow, NumLock off
        {Qt::Key_Home, kp | Qt::ShiftModifier, vk::kHome, kKeyKeypad | kKeyShift},
        {Qt::Key_Delete, kp, vk::kDelete, kKeyKeypad},
        {Qt::Key_PageDown, Qt::ControlModifier, vk::kNext, kKeyCtrl},
        {Qt::Key_7, kp, uint16_t(vk::kNumpad0 + 7), 0},   // NumLock on: its own key, no flag
        {Qt::Key_7, {}, '7', 0},
        {Qt::Key_Asterisk, kp, vk::kMultiply, 0},
        {Qt::Key_Asterisk, Qt::ShiftModifier, '8', kKeyShift}, // Shift+8 on the main block
        {Qt::Key_Enter, kp, vk::kReturn, 0},
        {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, 'Q', kKeyCtrl | kKeyAlt},
        {Qt::Key_F12, {}, vk::kF12, 0},
        {Qt::Key_BraceLeft, Qt::ShiftModifier, vk::kOem4, kKeyShift},
        {Qt::Key_Backtab, Qt::ShiftModifier, vk::kTab, kKeyShift},
    };
    for (const Case &c : cases) {
        const auto k = VirtualKeyOf(c.key, c.mods);
        ASSERT_TRUE(k) << std::hex << c.key;
        EXPECT_EQ(k->vk, c.vk) << std::hex << c.key;
        EXPECT_EQ(k->flags(), c.flags) << std::hex << c.key;
    }
    EXPECT_FALSE(VirtualKeyOf(Qt::Key_Shift, Qt::ShiftModifier));
    EXPECT_FALSE(VirtualKeyOf(Qt::Key_VolumeUp, {}));
}

} // namespace
} // namespace vetra
