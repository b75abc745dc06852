#pragma once
// Little-endian readers and writers for the program's binary files ("Config", the per-site files,
// "History", "ExitLog", "UI", "FUS" ...). Every file reader goes through ByteReader: it never reads
// past its span, and once a read fails every later read fails too, so a damaged or truncated file
// yields what was read before the damage and defaults for the rest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vetra {

class ByteReader {
public:
    ByteReader(const void *data, std::size_t size);
    explicit ByteReader(std::string_view bytes) : ByteReader(bytes.data(), bytes.size()) {}

    // False once a read asked for more than remained; all later reads then fail as well.
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == size_; }
    std::size_t offset() const { return pos_; }
    std::size_t remaining() const { return size_ - pos_; }

    // Each read leaves `out` untouched when it fails.
    bool u8(uint8_t &out);
    bool u16(uint16_t &out);
    bool u32(uint32_t &out);
    bool i32(int32_t &out);
    bool bytes(std::size_t n, std::string &out);
    bool skip(std::size_t n);

    // A one-byte flag stored as 0/1; any non-zero byte reads as true.
    bool flag(bool &out);

    // 4-byte length L counting the terminating zero, then L bytes; the text is what precedes the
    // first zero in them. A negative L, or one larger than what remains, fails without consuming.
    bool storedString(std::string &out);

    // A fixed-width zero-padded field (e.g. 11 bytes of keyMapName); the text stops at the first zero.
    bool fixedText(std::size_t width, std::string &out);

    // A 4-byte count N, then N bytes of button indexes.
    bool buttonOrder(std::vector<uint8_t> &out);

private:
    bool take(std::size_t n, const uint8_t *&at);

    const uint8_t *data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

class ByteWriter {
public:
    void u8(uint8_t v) { buf_.push_back(static_cast<char>(v)); }
    void u16(uint16_t v);
    void u32(uint32_t v);
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void flag(bool v) { u8(v ? 1 : 0); }
    void bytes(std::string_view b) { buf_.append(b); }
    void zeros(std::size_t n) { buf_.append(n, '\0'); }

    // Writes the text up to its first zero byte, then the zero; the length counts that zero.
    void storedString(std::string_view text);
    // At most width-1 bytes of text (cut at a zero byte), zero-padded to width.
    void fixedText(std::string_view text, std::size_t width);
    void buttonOrder(const std::vector<uint8_t> &order);

    std::size_t size() const { return buf_.size(); }
    const std::string &data() const { return buf_; }
    std::string take() { return std::move(buf_); }

private:
    std::string buf_;
};

} // namespace vetra
