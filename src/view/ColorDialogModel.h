#pragma once
// The rules of the palette dialog (142 "BBS画面颜色设置"): it edits a copy; "默认" restores the
// default table; OK hands the copy back.
#include <array>
#include <cstdint>

#include "formats/AppConfig.h"

namespace vetra {

class ColorDialogModel {
public:
    static constexpr int kFirstButton = 5; // buttons 5 … 20 stand for palette entries 0 … 15
    static constexpr int kDefaultButton = 3;

    explicit ColorDialogModel(const std::array<uint32_t, 16> &palette) : copy_(palette) {}

    uint32_t colour(int index) const { return copy_[size_t(index & 15)]; }
    void setColour(int index, uint32_t rgb) { copy_[size_t(index & 15)] = rgb & 0x00FFFFFF; }
    void restoreDefaults() { copy_ = kDefaultPalette; }
    // The caption is black on a light colour (any channel above 128), white otherwise.
    static bool blackCaption(uint32_t rgb);
    static const char *caption(int index); // UTF-8: "黑" … "白", the same for both rows
    // OK: the copy becomes the palette.
    void apply(std::array<uint32_t, 16> &palette) const { palette = copy_; }

private:
    std::array<uint32_t, 16> copy_;
};

} // namespace vetra
