#pragma once
// The SGR table and the one-parameter step the interpreter's fast path and ApplySgrList share.
#include <array>
#include <cstdint>

#include "core/CharAttr.h"

namespace vetra {

// The SGR table: what each parameter below 50 does; every other value is ignored.
enum class SgrKind : uint8_t { None, Reset, Bright, Blink, Inverse, Foreground, Background };

struct SgrEffect {
    SgrKind kind = SgrKind::None;
    uint8_t colour = 0;
};

inline constexpr std::array<SgrEffect, 50> MakeSgrTable()
{
    std::array<SgrEffect, 50> t{};
    t[0] = {SgrKind::Reset, 0};
    t[1] = {SgrKind::Bright, 0};
    t[5] = {SgrKind::Blink, 0};
    t[7] = {SgrKind::Inverse, 0};
    for (int c = 0; c < 8; ++c) {
        t[30 + c] = {SgrKind::Foreground, uint8_t(c)};
        t[40 + c] = {SgrKind::Background, uint8_t(c)};
    }
    t[39] = {SgrKind::Foreground, 7}; // the default foreground, never spilling into bright
    t[49] = {SgrKind::Background, 0};
    return t;
}

inline constexpr std::array<SgrEffect, 50> kSgrTable = MakeSgrTable();

// One plain parameter on a local copy of the attribute state (the hot path of SGR-dense art).
// The colour ranges come first: they are nearly every parameter.
inline void ApplyPlainSgr(CharAttr &attr, bool &inverse, unsigned n)
{
    if (n >= kSgrTable.size()) return;
    const SgrEffect e = kSgrTable[n];
    if (e.kind == SgrKind::Foreground || e.kind == SgrKind::Background) {
        // While inverse video is on, a foreground colour goes into the background field.
        if ((e.kind == SgrKind::Foreground) != inverse)
            attr = static_cast<CharAttr>((attr & ~0x07) | e.colour);
        else
            attr = static_cast<CharAttr>((attr & ~0x70) | (e.colour << 4));
        return;
    }
    switch (e.kind) {
    case SgrKind::Reset:
        attr = kDefaultAttr;
        inverse = false;
        return;
    case SgrKind::Bright: attr |= kBright; return;
    case SgrKind::Blink: attr |= kBlink; return;
    case SgrKind::Inverse:
        inverse = true;
        attr = static_cast<CharAttr>((attr & 0x88) | ((attr & 0x07) << 4) | ((attr >> 4) & 0x07));
        return;
    default: return;
    }
}

} // namespace vetra
