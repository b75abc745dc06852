#include "formats/Aes128.h"

#include <cstddef>

namespace vetra {

namespace {

constexpr uint8_t Times2(uint8_t x) { return uint8_t((x << 1) ^ ((x >> 7) * 0x1b)); }

constexpr uint8_t Multiply(uint8_t a, uint8_t b)
{
    uint8_t product = 0;
    for (; b; b >>= 1, a = Times2(a))
        if (b & 1) product ^= a;
    return product;
}

constexpr uint8_t RotateLeft(uint8_t x, int n) { return uint8_t((x << n) | (x >> (8 - n))); }

struct Boxes {
    std::array<uint8_t, 256> forward{}, inverse{};
};

// The S-box from its definition: the multiplicative inverse in GF(2^8), then the affine map.
constexpr Boxes MakeBoxes()
{
    Boxes b;
    for (int x = 0; x < 256; ++x) {
        uint8_t inv = 0;
        for (int y = 1; x && y < 256; ++y)
            if (Multiply(uint8_t(x), uint8_t(y)) == 1) {
                inv = uint8_t(y);
                break;
            }
        const uint8_t s = inv ^ RotateLeft(inv, 1) ^ RotateLeft(inv, 2) ^ RotateLeft(inv, 3) ^ RotateLeft(inv, 4) ^ 0x63;
        b.forward[x] = s;
        b.inverse[s] = uint8_t(x);
    }
    return b;
}

constexpr Boxes kBoxes = MakeBoxes();

using State = Aes128::Block; // column by column: byte r + 4c is row r of column c

void AddRoundKey(State &s, const uint8_t *key)
{
    for (int i = 0; i < 16; ++i) s[i] ^= key[i];
}

// Row r moves r places left (`dir` 1) or right (`dir` -1); the boxes are applied on the way.
void SubShift(State &s, const std::array<uint8_t, 256> &box, int dir)
{
    State t;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) t[r + 4 * c] = box[s[r + 4 * ((c + dir * r + 4) % 4)]];
    s = t;
}

void MixColumns(State &s, const uint8_t (&m)[4])
{
    for (int c = 0; c < 4; ++c) {
        const uint8_t a[4] = {s[4 * c], s[4 * c + 1], s[4 * c + 2], s[4 * c + 3]};
        for (int r = 0; r < 4; ++r)
            s[4 * c + r] = Multiply(a[0], m[(4 - r) % 4]) ^ Multiply(a[1], m[(5 - r) % 4]) ^
                           Multiply(a[2], m[(6 - r) % 4]) ^ Multiply(a[3], m[(7 - r) % 4]);
    }
}

constexpr uint8_t kMix[4] = {2, 3, 1, 1};
constexpr uint8_t kUnmix[4] = {14, 11, 13, 9};

} // namespace

Aes128::Aes128(const Block &key)
{
    for (int i = 0; i < 16; ++i) roundKeys_[i] = key[i];
    uint8_t rcon = 1;
    for (int i = 16; i < 176; i += 4) {
        uint8_t t[4] = {roundKeys_[i - 4], roundKeys_[i - 3], roundKeys_[i - 2], roundKeys_[i - 1]};
        if (i % 16 == 0) {
            const uint8_t first = t[0];
            t[0] = kBoxes.forward[t[1]] ^ rcon;
            t[1] = kBoxes.forward[t[2]];
            t[2] = kBoxes.forward[t[3]];
            t[3] = kBoxes.forward[first];
            rcon = Times2(rcon);
        }
        for (int j = 0; j < 4; ++j) roundKeys_[i + j] = roundKeys_[i + j - 16] ^ t[j];
    }
}

Aes128::~Aes128()
{
    volatile uint8_t *p = roundKeys_.data();
    for (std::size_t i = 0; i < roundKeys_.size(); ++i) p[i] = 0;
}

Aes128::Block Aes128::Encrypt(const Block &plain) const
{
    State s = plain;
    AddRoundKey(s, &roundKeys_[0]);
    for (int round = 1; round <= 10; ++round) {
        SubShift(s, kBoxes.forward, 1);
        if (round < 10) MixColumns(s, kMix);
        AddRoundKey(s, &roundKeys_[16 * round]);
    }
    return s;
}

Aes128::Block Aes128::Decrypt(const Block &cipher) const
{
    State s = cipher;
    AddRoundKey(s, &roundKeys_[160]);
    for (int round = 9; round >= 0; --round) {
        SubShift(s, kBoxes.inverse, -1);
        AddRoundKey(s, &roundKeys_[16 * round]);
        if (round > 0) MixColumns(s, kUnmix);
    }
    return s;
}

} // namespace vetra
