#include "formats/ByteIO.h"

#include <cstring>

namespace vetra {

ByteReader::ByteReader(const void *data, std::size_t size)
    : data_(static_cast<const uint8_t *>(data)), size_(data ? size : 0)
{
}

bool ByteReader::take(std::size_t n, const uint8_t *&at)
{
    if (!ok_ || n > size_ - pos_) {
        ok_ = false;
        return false;
    }
    at = data_ + pos_;
    pos_ += n;
    return true;
}

bool ByteReader::u8(uint8_t &out)
{
    const uint8_t *p;
    if (!take(1, p)) return false;
    out = p[0];
    return true;
}

bool ByteReader::u16(uint16_t &out)
{
    const uint8_t *p;
    if (!take(2, p)) return false;
    out = static_cast<uint16_t>(p[0] | (p[1] << 8));
    return true;
}

bool ByteReader::u32(uint32_t &out)
{
    const uint8_t *p;
    if (!take(4, p)) return false;
    out = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return true;
}

bool ByteReader::i32(int32_t &out)
{
    uint32_t v;
    if (!u32(v)) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool ByteReader::bytes(std::size_t n, std::string &out)
{
    const uint8_t *p;
    if (!take(n, p)) return false;
    out.assign(reinterpret_cast<const char *>(p), n);
    return true;
}

bool ByteReader::skip(std::size_t n)
{
    const uint8_t *p;
    return take(n, p);
}

bool ByteReader::flag(bool &out)
{
    uint8_t v;
    if (!u8(v)) return false;
    out = v != 0;
    return true;
}

static std::string TextBeforeZero(const uint8_t *p, std::size_t n)
{
    const void *zero = std::memchr(p, 0, n);
    std::size_t len = zero ? static_cast<std::size_t>(static_cast<const uint8_t *>(zero) - p) : n;
    return std::string(reinterpret_cast<const char *>(p), len);
}

bool ByteReader::storedString(std::string &out)
{
    std::size_t start = pos_;
    int32_t len;
    if (!i32(len)) return false;
    const uint8_t *p;
    if (len < 0 || !take(static_cast<std::size_t>(len), p)) {
        pos_ = start;
        ok_ = false;
        return false;
    }
    out = TextBeforeZero(p, static_cast<std::size_t>(len));
    return true;
}

bool ByteReader::fixedText(std::size_t width, std::string &out)
{
    const uint8_t *p;
    if (!take(width, p)) return false;
    out = TextBeforeZero(p, width);
    return true;
}

bool ByteReader::buttonOrder(std::vector<uint8_t> &out)
{
    std::size_t start = pos_;
    int32_t count;
    if (!i32(count)) return false;
    const uint8_t *p;
    if (count < 0 || !take(static_cast<std::size_t>(count), p)) {
        pos_ = start;
        ok_ = false;
        return false;
    }
    out.assign(p, p + count);
    return true;
}

void ByteWriter::u16(uint16_t v)
{
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::u32(uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8) u8(static_cast<uint8_t>(v >> shift));
}

void ByteWriter::storedString(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    u32(static_cast<uint32_t>(text.size() + 1));
    bytes(text);
    u8(0);
}

void ByteWriter::fixedText(std::string_view text, std::size_t width)
{
    if (width == 0) return;
    text = text.substr(0, text.find('\0'));
    text = text.substr(0, width - 1);
    bytes(text);
    zeros(width - text.size());
}

void ByteWriter::buttonOrder(const std::vector<uint8_t> &order)
{
    u32(static_cast<uint32_t>(order.size()));
    for (uint8_t b : order) u8(b);
}

} // namespace vetra
