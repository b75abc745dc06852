#include <gtest/gtest.h>

#include "formats/ByteIO.h"

using namespace vetra;

namespace {
std::string Bytes(std::initializer_list<int> b)
{
    std::string s;
    for (int x : b) s.push_back(static_cast<char>(x));
    return s;
}
} // namespace

TEST(ByteReader, IntegersAreLittleEndianAndStopAtTheEnd)
{
    std::string in = Bytes({0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x7F});
    ByteReader r(in);
    uint16_t a = 0;
    int32_t b = 0;
    ASSERT_TRUE(r.u16(a));
    ASSERT_TRUE(r.i32(b));
    EXPECT_EQ(a, 0x1234);
    EXPECT_EQ(b, -2);
    uint32_t c = 77;
    EXPECT_FALSE(r.u32(c)) << "only one byte remains";
    EXPECT_EQ(c, 77u);
    EXPECT_FALSE(r.ok());
    uint8_t d = 9;
    EXPECT_FALSE(r.u8(d)) << "a failed reader stays failed, even for a byte that is there";
    EXPECT_EQ(d, 9);
}

TEST(ByteReader, StoredStrings)
{
    struct Case {
        std::string in;
        bool ok;
        std::string text;
        std::size_t consumed;
    } cases[] = {
        {Bytes({1, 0, 0, 0, 0}), true, "", 5},                        // length 1 is the empty text
        {Bytes({0, 0, 0, 0}), true, "", 4},                           // length 0: nothing follows
        {Bytes({3, 0, 0, 0, 'a', 'b', 0}), true, "ab", 7},
        {Bytes({4, 0, 0, 0, 'a', 0, 'z', 0}), true, "a", 8},          // text ends at the first zero
        {Bytes({2, 0, 0, 0, 'a', 'b'}), true, "ab", 6},               // no zero inside: all L bytes
        {Bytes({5, 0, 0, 0, 'a', 'b', 0}), false, "keep", 0},         // longer than what remains
        {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 'a'}), false, "keep", 0},     // negative
        {Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a'}), false, "keep", 0},     // huge
        {Bytes({1, 0, 0}), false, "keep", 0},                         // length itself cut off
    };
    for (const Case &c : cases) {
        ByteReader r(c.in);
        std::string out = "keep";
        EXPECT_EQ(r.storedString(out), c.ok) << testing::PrintToString(c.in);
        EXPECT_EQ(out, c.text) << testing::PrintToString(c.in);
        if (c.ok) { EXPECT_EQ(r.offset(), c.consumed); }
        EXPECT_LE(r.offset(), c.in.size());
    }
}

TEST(ByteReader, ButtonOrdersAndFixedText)
{
    std::string in = Bytes({3, 0, 0, 0, 2, 0, 1, 'D', 'e', 0, 'x', 9, 0xFF, 0xFF, 0xFF, 0xFF});
    ByteReader r(in);
    std::vector<uint8_t> order;
    ASSERT_TRUE(r.buttonOrder(order));
    EXPECT_EQ(order, (std::vector<uint8_t>{2, 0, 1}));
    std::string name;
    ASSERT_TRUE(r.fixedText(5, name));
    EXPECT_EQ(name, "De");
    std::vector<uint8_t> bad{7};
    EXPECT_FALSE(r.buttonOrder(bad)) << "count runs past the end";
    EXPECT_EQ(bad, std::vector<uint8_t>{7});
}

TEST(ByteWriter, WritesWhatTheReaderReads)
{
    ByteWriter w;
    w.u16(0xBEEF);
    w.i32(-16);
    w.storedString("VT100");
    w.storedString("");
    w.storedString(std::string("ab\0cd", 5)); // only the text before a zero is a stored string's text
    w.fixedText("Default", 11);
    w.fixedText("0123456789AB", 11);
    w.buttonOrder({4, 3});
    EXPECT_EQ(w.data().substr(0, 6), Bytes({0xEF, 0xBE, 0xF0, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(w.data().substr(6, 10), Bytes({6, 0, 0, 0, 'V', 'T', '1', '0', '0', 0}));

    ByteReader r(w.data());
    uint16_t a;
    int32_t b;
    std::string s1, s2, s3, f1, f2;
    std::vector<uint8_t> order;
    ASSERT_TRUE(r.u16(a) && r.i32(b) && r.storedString(s1) && r.storedString(s2) && r.storedString(s3) &&
                r.fixedText(11, f1) && r.fixedText(11, f2) && r.buttonOrder(order));
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(s1, "VT100");
    EXPECT_EQ(s2, "");
    EXPECT_EQ(s3, "ab");
    EXPECT_EQ(f1, "Default");
    EXPECT_EQ(f2, "0123456789") << "a full field keeps exactly one terminating zero";
    EXPECT_EQ(order, (std::vector<uint8_t>{4, 3}));
}
