#pragma once
// The interpreter's paths for x86 processors with AVX-512 byte compress and byte permutes,
// chosen at run time; elsewhere the interpreter's own loops do the same work.
#include <cstddef>
#include <cstdint>

#include "core/CharAttr.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VETRA_WIDE_ART 1
#define VETRA_WIDE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi,bmi2,lzcnt,popcnt")))

namespace vetra {

// Whether this processor has the instructions; asked once.
bool WideArtAvailable();

// The printable run at p, at most limit bytes (all readable), into chars with attr in attrs, 64
// bytes at a time with masked loads and stores (nothing past limit is read or written); returns
// its length.
VETRA_WIDE_TARGET size_t WideRun(uint8_t *chars, uint8_t *attrs, const uint8_t *p, size_t limit, CharAttr attr);

// Colour art (an SGR and a character or two, over and over) from the ESC '[' at p, 64 bytes a
// window while 80 bytes are readable, written at column x with the logical attribute (inverse
// off), both updated; returns where it stopped, p for nothing done.
VETRA_WIDE_TARGET const uint8_t *WideArt(uint8_t *chars, uint8_t *attrs, int &x, CharAttr &logical, int cols,
                                         const uint8_t *p, const uint8_t *end);

} // namespace vetra
#endif
