#include "core/CodeConverter.h"

#include <cstring>

#include "core/CodePage.h"
#include "core/DataFile.h"
#include "core/ScreenText.h"

namespace vetra {

namespace {

// Where a table's cells are: rows of lead bytes, columns of trail bytes from firstTrail to 0xFF,
// four bytes per cell of which the last two are the output character.
struct Layout {
    const char *file;
    uint8_t firstLead;
    uint8_t lastLead;
    uint8_t firstTrail;
};

constexpr Layout kBig5Layout{"Big52GB", 0xA1, 0xF9, 0x40};
constexpr Layout kGbLayout{"GB2Big5", 0xA1, 0xF0, 0xA0};

constexpr int kCellSize = 4;

bool ReadFile(const std::string &path, std::vector<uint8_t> &out)
{
    std::string bytes;
    if (!ReadWholeFile(path, kConvTableLimit, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool Load(const std::string &folder, const Layout &layout, std::vector<uint8_t> &table)
{
    if (!table.empty()) return true;
    // A failed open leaves the table absent, so the next call tries again.
    return ReadFile(folder + layout.file, table) && !table.empty();
}

// The cell of a character, or null when the table has none for it: outside its rows or columns,
// or past the end of a short file.
const uint8_t *Cell(const Layout &layout, const std::vector<uint8_t> &table, uint8_t lead, uint8_t trail)
{
    if (lead < layout.firstLead || lead > layout.lastLead || trail < layout.firstTrail) return nullptr;
    const size_t columns = 0x100 - layout.firstTrail;
    const size_t at = kCellSize * ((lead - layout.firstLead) * columns + (trail - layout.firstTrail));
    return at + kCellSize <= table.size() ? table.data() + at : nullptr;
}

void Run(const std::string &folder, const Layout &layout, std::vector<uint8_t> &table, const uint8_t *src,
         uint8_t *dst, size_t len)
{
    if (!Load(folder, layout, table)) {
        if (src != dst && len) std::memmove(dst, src, len);
        return;
    }
    for (size_t i = 0; i < len;) {
        const uint8_t a = src[i];
        if (BeginsPair(a) && a != 0 && i + 1 < len) {
            // Every double-byte character is taken whole, also one the table does not cover, so
            // its trail byte is never read as the lead of the next character.
            const uint8_t b = src[i + 1];
            const uint8_t *cell = Cell(layout, table, a, b);
            dst[i] = cell ? cell[2] : a;
            dst[i + 1] = cell ? cell[3] : b;
            i += 2;
        } else {
            dst[i] = a;
            ++i;
        }
    }
}

} // namespace

void CodeConverter::SetConvFolder(std::string path)
{
    if (!path.empty() && path.back() != '/') path += '/';
    folder_ = std::move(path);
}

void CodeConverter::Big5ToGB(const uint8_t *src, uint8_t *dst, size_t len) { Run(folder_, kBig5Layout, big5ToGb_, src, dst, len); }

void CodeConverter::GBToBig5(const uint8_t *src, uint8_t *dst, size_t len) { Run(folder_, kGbLayout, gbToBig5_, src, dst, len); }

void CodeConverter::Convert(uint8_t code, const uint8_t *src, uint8_t *dst, size_t len)
{
    switch (code) {
    case kConvGBToBig5: GBToBig5(src, dst, len); break;
    case kConvBig5ToGB: Big5ToGB(src, dst, len); break;
    default:
        if (src != dst && len) std::memmove(dst, src, len);
    }
}

std::string CodeConverter::Convert(uint8_t code, std::string_view bytes)
{
    std::string out(bytes);
    auto *p = reinterpret_cast<uint8_t *>(out.data());
    Convert(code, p, p, out.size());
    return out;
}

char32_t CodeConverter::ConvertChar(uint8_t code, char32_t ch)
{
    if (ch < 0x80 || (code != kConvGBToBig5 && code != kConvBig5ToGB)) return ch;
    const bool toBig5 = code == kConvGBToBig5;
    const ScreenForm from = toBig5 ? ScreenForm::Gb : ScreenForm::Big5;
    const uint16_t src = ScreenCodeOf(from, ch);
    if (src < 0x100) return ch;
    const Layout &layout = toBig5 ? kGbLayout : kBig5Layout;
    std::vector<uint8_t> &table = toBig5 ? gbToBig5_ : big5ToGb_;
    if (!Load(folder_, layout, table)) return ch;
    const uint8_t *cell = Cell(layout, table, uint8_t(src >> 8), uint8_t(src));
    // A cell that keeps its own code has no other character.
    if (!cell || (cell[2] == uint8_t(src >> 8) && cell[3] == uint8_t(src))) return ch;
    const char32_t out = DecodePair(toBig5 ? ScreenForm::Big5 : ScreenForm::Gb, cell[2], cell[3]);
    return out == kReplacementChar ? ch : out;
}

std::u32string CodeConverter::ConvertText(uint8_t code, std::u32string_view text)
{
    std::u32string out(text);
    for (char32_t &c : out) c = ConvertChar(code, c);
    return out;
}

void CodeConverter::AddConvUser() { ++users_; }

void CodeConverter::RemoveConvUser()
{
    if (users_ <= 0) return;
    if (--users_ == 0) {
        std::vector<uint8_t>().swap(big5ToGb_);
        std::vector<uint8_t>().swap(gbToBig5_);
    }
}

CodeConverter &TheCodeConverter()
{
    static CodeConverter converter;
    return converter;
}

} // namespace vetra
