#pragma once
// Visitors that read and write the field lists of ConfigFields.h through ByteReader/ByteWriter.
// A failed read leaves that field (and, since the reader stays failed, every later one) as it was.
#include <cstdint>
#include <string>

#include "formats/ByteIO.h"

namespace vetra {

class FieldReader {
public:
    explicit FieldReader(ByteReader &r) : r_(r) {}
    void flag(const char *, bool &v) { r_.flag(v); }
    void flag32(const char *, bool &v)
    {
        uint32_t x;
        if (r_.u32(x)) v = x != 0;
    }
    void u8(const char *, uint8_t &v) { r_.u8(v); }
    void u16(const char *, uint16_t &v) { r_.u16(v); }
    void i32(const char *, int32_t &v) { r_.i32(v); }
    void u32(const char *, uint32_t &v) { r_.u32(v); }
    void text(const char *, std::string &v, std::size_t width) { r_.fixedText(width, v); }
    void reserved(std::size_t n) { r_.skip(n); }
    void begin(const char *) {}
    void end() {}
    void beginList(const char *) {}
    void endList() {}

private:
    ByteReader &r_;
};

class FieldWriter {
public:
    explicit FieldWriter(ByteWriter &w) : w_(w) {}
    void flag(const char *, bool v) { w_.flag(v); }
    void flag32(const char *, bool v) { w_.u32(v ? 1 : 0); }
    void u8(const char *, uint8_t v) { w_.u8(v); }
    void u16(const char *, uint16_t v) { w_.u16(v); }
    void i32(const char *, int32_t v) { w_.i32(v); }
    void u32(const char *, uint32_t v) { w_.u32(v); }
    void text(const char *, const std::string &v, std::size_t width) { w_.fixedText(v, width); }
    void reserved(std::size_t n) { w_.zeros(n); }
    void begin(const char *) {}
    void end() {}
    void beginList(const char *) {}
    void endList() {}

private:
    ByteWriter &w_;
};

} // namespace vetra
