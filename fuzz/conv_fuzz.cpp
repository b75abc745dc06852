// The conversion tables are files in the program folder and may be cut short or replaced: any
// table of any length with any text must convert in place without reading past either, and
// never change the text's length or its single-byte characters.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/CodeConverter.h"

// The tables go to the working folder (fuzz/run gives every target a fresh one): libFuzzer ends
// without running exit handlers, so a folder of our own would be left behind.
constexpr const char *kFolder = "./";

// Input: two bytes of table length (little-endian), the table, then the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2) return 0;
    const size_t tableLen = std::min<size_t>(data[0] | data[1] << 8, size - 2);
    const std::string table(reinterpret_cast<const char *>(data + 2), tableLen);
    const std::string text(reinterpret_cast<const char *>(data + 2 + tableLen), size - 2 - tableLen);
    for (const char *name : {"Big52GB", "GB2Big5"}) std::ofstream(std::string(kFolder) + name, std::ios::binary) << table;

    vetra::CodeConverter conv;
    conv.SetConvFolder(kFolder);
    for (uint8_t code : {vetra::kConvGBToBig5, vetra::kConvBig5ToGB}) {
        const std::string out = conv.Convert(code, text);
        if (out.size() != text.size()) std::abort();
        for (size_t i = 0; i < text.size(); ++i) {
            const auto b = uint8_t(text[i]);
            if (b == 0x7F || b >= 0x80) { ++i; continue; } // a pair, converted or not
            if (out[i] != text[i]) std::abort();
        }
    }
    return 0;
}
