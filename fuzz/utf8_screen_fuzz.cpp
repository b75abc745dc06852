// A UTF-8 site's stream is turned into the screen form before the interpreter. Any bytes, cut
// anywhere, must give the same output as in one piece, and that output is ASCII and whole codes
// of the form only: never a 0xFF byte, never a lead byte without its trail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/ScreenText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    const vetra::ScreenForm form = data[0] & 1 ? vetra::ScreenForm::Big5 : vetra::ScreenForm::Gb;
    const size_t cut = size > 1 ? data[1] % size : 0;
    vetra::Utf8ToScreen whole(form), pieces(form);
    std::string a, b;
    whole.Feed(data, size, a);
    whole.Finish(a);
    pieces.Feed(data, cut, b);
    pieces.Feed(data + cut, size - cut, b);
    pieces.Finish(b);
    if (a != b) std::abort();
    for (size_t i = 0; i < a.size(); ++i) {
        const uint8_t c = uint8_t(a[i]);
        if (c < 0x80) continue;
        if (i + 1 >= a.size() || c == 0xFF || uint8_t(a[i + 1]) == 0xFF) std::abort();
        if (vetra::DecodePair(form, c, uint8_t(a[i + 1])) == 0xFFFD) std::abort();
        ++i;
    }
    return 0;
}
