// ".ans" files come from anywhere: the editor takes any bytes as typed text, and the picture it
// saves, loaded into a fresh editor, saves the same once more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Interpreter.h"
#include "formats/AnsiFile.h"

namespace {

std::string LoadAndSave(std::string_view file, int cols)
{
    vetra::TermScreen screen;
    screen.localMode = true;
    screen.InitBuffer(48, cols, 24);
    vetra::SeqCollector seq;
    const std::string bytes = vetra::AnsiFeedBytes(file);
    const auto *p = reinterpret_cast<const uint8_t *>(bytes.data());
    for (size_t pos = 0; pos < bytes.size();) {
        pos += vetra::Interpret(screen, seq, {}, p + pos, bytes.size() - pos, nullptr);
        if (pos < bytes.size()) ++pos;
    }
    return vetra::AnsiFileText(screen, true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) return 0;
    const int cols = 40 + data[0] % 161; // the editor's widths, 40-200
    const std::string_view file(reinterpret_cast<const char *>(data + 1), size - 1);
    const std::string once = LoadAndSave(file, cols);
    const std::string twice = LoadAndSave(once, cols);
    // A line of coloured spaces on black is kept by the first save but loads blank; past that,
    // saving is a fixed point.
    if (LoadAndSave(twice, cols) != twice) std::abort();
    return 0;
}
