#pragma once
// GB <-> Big5 conversion through the two tables shipped in "Conv/" of the program folder. Each
// double-byte character is replaced by its cell in the table; the length never changes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vetra {

// The values of each half of the SiteSettings conversion byte.
enum ConvCode : uint8_t { kConvNone = 0, kConvGBToBig5 = 1, kConvBig5ToGB = 2 };

inline uint8_t DisplayConversion(uint8_t conversion) { return conversion & 0x0F; }
inline uint8_t InputConversion(uint8_t conversion) { return conversion >> 4; }

class CodeConverter {
public:
    // The folder that holds "Big52GB" and "GB2Big5" (a trailing '/' is optional).
    void SetConvFolder(std::string path);
    const std::string &convFolder() const { return folder_; }

    // Convert len bytes of src into dst (room for len bytes; src and dst may be the same buffer).
    // When the table cannot be loaded the bytes are copied unchanged.
    void Big5ToGB(const uint8_t *src, uint8_t *dst, size_t len);
    void GBToBig5(const uint8_t *src, uint8_t *dst, size_t len);

    // By conversion code (kConvGBToBig5 / kConvBig5ToGB); any other code copies.
    void Convert(uint8_t code, const uint8_t *src, uint8_t *dst, size_t len);
    std::string Convert(uint8_t code, std::string_view bytes);

    // One character through a table, as it is shown or sent: kConvGBToBig5 gives its
    // traditional form, kConvBig5ToGB its simplified one. A character the table has no other
    // character for, and any character under another code, comes back as it is, so the
    // conversion never turns a character into U+FFFD or into a wrong one.
    char32_t ConvertChar(uint8_t code, char32_t ch);
    std::u32string ConvertText(uint8_t code, std::u32string_view text);

    // Connections whose conversion byte is not 0 hold a use; the tables go when the last one leaves.
    void AddConvUser();
    void RemoveConvUser();
    int convUsers() const { return users_; }

    bool big5TableLoaded() const { return !big5ToGb_.empty(); }
    bool gbTableLoaded() const { return !gbToBig5_.empty(); }

private:
    std::string folder_;
    std::vector<uint8_t> big5ToGb_;
    std::vector<uint8_t> gbToBig5_;
    int users_ = 0;
};

// The program's one converter (the terminal view sets its folder at creation).
CodeConverter &TheCodeConverter();

} // namespace vetra
