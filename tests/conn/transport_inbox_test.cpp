// The bytes a transport holds for its connection: order kept across messages and reads of any
// size, the bound that cuts a host off, and tiny messages costing about their bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conn/TransportInbox.h"

using namespace vetra;

namespace {

std::string ReadAll(TransportInbox &in, size_t piece)
{
    std::string out;
    std::vector<uint8_t> buffer(piece);
    while (size_t n = in.Read(buffer.data(), buffer.size())) out.append(reinterpret_cast<char *>(buffer.data()), n);
    return out;
}

} // namespace

TEST(TransportInbox, BytesComeOutInOrderWhateverTheSizes)
{
    const struct {
        std::vector<size_t> messages;
        size_t piece;
    } cases[] = {
        {{1, 1, 1, 5000, 2, 70000, 3}, 7},
        {{4095, 4096, 4097, 0, 10}, 4096},
        {{65536, 1, 1}, 1},
        {{100000}, 65536},
    };
    for (const auto &c : cases) {
        TransportInbox in(1 << 20);
        std::string expected;
        char next = 'a';
        for (size_t size : c.messages) {
            std::string m;
            for (size_t i = 0; i < size; ++i) m += next = char('a' + (next - 'a' + 1) % 26);
            ASSERT_TRUE(in.Take(m));
            expected += m;
        }
        EXPECT_EQ(in.unread(), expected.size());
        EXPECT_EQ(ReadAll(in, c.piece), expected) << c.piece;
        EXPECT_EQ(in.unread(), 0u);
    }
}

TEST(TransportInbox, PastTheBoundNothingIsTaken)
{
    TransportInbox in(10);
    EXPECT_TRUE(in.Take("123456"));
    EXPECT_FALSE(in.Take("12345")); // 11 unread
    EXPECT_TRUE(in.Take("1234"));
    EXPECT_FALSE(in.Take("x"));
    uint8_t b[3];
    EXPECT_EQ(in.Read(b, 3), 3u);
    EXPECT_TRUE(in.Take("abc")); // room again once read
    EXPECT_EQ(ReadAll(in, 4), "4561234abc");
}

TEST(TransportInbox, TinyMessagesCostAboutTheirBytes)
{
    TransportInbox in(64 << 20);
    for (int i = 0; i < 1 << 20; ++i) ASSERT_TRUE(in.Take("x"));
    EXPECT_LT(in.held(), size_t(2 << 20)) << "one block per message would take tens of MB";
}

TEST(GatewayQueue, OnlyWhatIsNotTheConnectionsOwnCounts)
{
    EXPECT_FALSE(GatewayQueueOverBound(1 << 20, 0, 1 << 20));
    EXPECT_TRUE(GatewayQueueOverBound((1 << 20) + 1, 0, 1 << 20));
    EXPECT_FALSE(GatewayQueueOverBound(3 << 20, 2 << 20, 1 << 20));
    EXPECT_TRUE(GatewayQueueOverBound((2 << 20) + 1, -5, 2 << 20)); // a count gone below 0 is none
}
