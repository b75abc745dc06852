#pragma once
// The SGR table and the one-parameter step the interpreter's fast path and ApplySgrList share.
#include <array>
#include <cstdint>
#include <string>

#include "core/CharAttr.h"

namespace vetra {

// The default palette: the 16 terminal colours.
struct PaletteRgb {
    int r, g, b;
};
inline constexpr PaletteRgb kDefaultPalette[16] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},    {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},  {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};
// One of them as "#rrggbb", for the HTML writers.
std::string PaletteHtmlColour(int index);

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

// The table compiled into one step per parameter and inverse state: attr = (attr & keep) | set,
// then the swap of SGR 7 and the new inverse state, so that applying a parameter takes no
// branch on its kind.
struct SgrStep {
    uint8_t keep = 0xFF;
    uint8_t set = 0;
    bool swap = false;
    int8_t inverseAfter = -1; // -1 unchanged, else the new state
};

inline constexpr SgrStep StepFor(SgrEffect e, bool inverse)
{
    // While inverse video is on, a foreground colour goes into the background field and back.
    const bool intoForeground = (e.kind == SgrKind::Foreground) != inverse;
    switch (e.kind) {
    case SgrKind::None: return {};
    case SgrKind::Reset: return {0x00, kDefaultAttr, false, 0};
    case SgrKind::Bright: return {0xFF, kBright, false, -1};
    case SgrKind::Blink: return {0xFF, kBlink, false, -1};
    case SgrKind::Inverse: return {0xFF, 0x00, true, 1};
    case SgrKind::Foreground:
    case SgrKind::Background:
        return intoForeground ? SgrStep{0xF8, e.colour, false, -1}
                              : SgrStep{0x8F, uint8_t(e.colour << 4), false, -1};
    }
    return {};
}

inline constexpr std::array<std::array<SgrStep, 50>, 2> MakeSgrSteps()
{
    std::array<std::array<SgrStep, 50>, 2> t{};
    for (int inverse = 0; inverse < 2; ++inverse)
        for (size_t n = 0; n < kSgrTable.size(); ++n) t[inverse][n] = StepFor(kSgrTable[n], inverse);
    return t;
}

inline constexpr std::array<std::array<SgrStep, 50>, 2> kSgrSteps = MakeSgrSteps();

// One plain parameter on a local copy of the attribute state (the hot path of SGR-dense art).
inline void ApplyPlainSgr(CharAttr &attr, bool &inverse, unsigned n)
{
    if (n >= kSgrTable.size()) return;
    const SgrStep &e = kSgrSteps[inverse][n];
    attr = static_cast<CharAttr>((attr & e.keep) | e.set);
    if (e.swap) attr = static_cast<CharAttr>((attr & 0x88) | ((attr & 0x07) << 4) | ((attr >> 4) & 0x07));
    if (e.inverseAfter >= 0) inverse = e.inverseAfter != 0;
}

// The colour fields with their inverse-video swap undone: the attribute a run is written with is
// this form swapped back while inverse is on. In this form every parameter but 0 and 7 sets the
// same bits whatever the inverse state, so a run of parameters is a chain of mask-and-set steps
// that never waits on the inverse flag.
inline constexpr CharAttr SwapFields(CharAttr a)
{
    return static_cast<CharAttr>((a & 0x88) | ((a & 0x07) << 4) | ((a >> 4) & 0x07));
}
inline constexpr CharAttr ToLogical(CharAttr a, bool inverse) { return inverse ? SwapFields(a) : a; }
inline constexpr CharAttr FromLogical(CharAttr l, bool inverse) { return inverse ? SwapFields(l) : l; }

// One step per parameter value 0-99 on the logical form (values of 50 and above do nothing).
struct LogicalSgrStep {
    uint8_t keep = 0xFF;
    uint8_t set = 0;
    bool swapIfInverse = false; // SGR 7 with inverse already on swaps the fields back
    int8_t inverseAfter = -1;   // -1 unchanged, else the new state
    bool extended = false;      // 38/48: sub-parameters follow, the full rules apply
    bool special = false;       // any of the three above: the one branch a plain step takes
};

inline constexpr std::array<LogicalSgrStep, 100> MakeLogicalSgrSteps()
{
    std::array<LogicalSgrStep, 100> t{};
    for (size_t n = 0; n < kSgrTable.size(); ++n) {
        const SgrStep e = kSgrSteps[0][n];
        t[n] = {e.keep, e.set, e.swap, e.inverseAfter};
        if (e.swap) t[n].keep = 0xFF, t[n].set = 0; // the swap is the change of form itself
    }
    t[38].extended = t[48].extended = true;
    for (LogicalSgrStep &e : t) e.special = e.swapIfInverse || e.inverseAfter >= 0 || e.extended;
    return t;
}

inline constexpr std::array<LogicalSgrStep, 100> kLogicalSgrSteps = MakeLogicalSgrSteps();

// One parameter below 100 on the logical form; false for 38/48, which it leaves undone.
inline bool ApplyLogicalSgr(CharAttr &logical, bool &inverse, unsigned n)
{
    const LogicalSgrStep &e = kLogicalSgrSteps[n];
    logical = static_cast<CharAttr>((logical & e.keep) | e.set);
    if (e.special) {
        if (e.extended) return false;
        if (e.swapIfInverse && inverse) logical = SwapFields(logical);
        if (e.inverseAfter >= 0) inverse = e.inverseAfter != 0;
    }
    return true;
}

} // namespace vetra
