// AES-128 against the published examples: FIPS-197 appendix C.1 and NIST SP 800-38A F.1.1 (ECB),
// both ways, and against libcrypto on keys and blocks that exercise every byte value.
#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <string>

#include "formats/Aes128.h"

using namespace vetra;

namespace {

// Reads two hex digits per byte, so "69c4..." starts with 0x69, 0xc4. Digits after the 32nd are
// ignored.
Aes128::Block FromHex(const std::string &hex)
{
    Aes128::Block b{};
    for (size_t i = 0; i < 16; ++i) b[i] = uint8_t(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    return b;
}

// Encrypts one block in ECB mode with no chaining, which makes it directly comparable to a single
// Encrypt call.
Aes128::Block Libcrypto(const Aes128::Block &key, const Aes128::Block &plain)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key.data(), nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    // Larger than the block because an EVP update may write up to a block size less one byte
    // beyond its input length.
    unsigned char out[32];
    int len = 0;
    EVP_EncryptUpdate(ctx, out, &len, plain.data(), 16);
    EVP_CIPHER_CTX_free(ctx);
    Aes128::Block b;
    std::copy(out, out + 16, b.begin());
    return b;
}

TEST(Aes128, PublishedExamples)
{
    struct {
        const char *what, *key, *plain, *cipher;
    } cases[] = {
        {"FIPS-197 C.1", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"SP 800-38A block 1", "2b7e151628aed2a6abf7158809cf4f3c", "6bc1bee22e409f96e93d7e117393172a",
         "3ad77bb40d7a3660a89ecaf32466ef97"},
        {"SP 800-38A block 4", "2b7e151628aed2a6abf7158809cf4f3c", "f69f2445df4f9b17ad2b417be66c3710",
         "7b0c785e27e8ad3f8223207104725dd4"},
    };
    // Both directions are checked against the table, not against each other, so an error that
    // cancels out between Encrypt and Decrypt still fails.
    for (const auto &c : cases) {
        const Aes128 aes(FromHex(c.key));
        EXPECT_EQ(aes.Encrypt(FromHex(c.plain)), FromHex(c.cipher)) << c.what;
        EXPECT_EQ(aes.Decrypt(FromHex(c.cipher)), FromHex(c.plain)) << c.what;
    }
}

TEST(Aes128, AgreesWithLibcryptoOnEveryByteValue)
{
    for (int k = 0; k < 32; ++k) {
        Aes128::Block key, plain;
        for (int i = 0; i < 16; ++i) {
            // Going through k changes the high half of a byte; i * 37 is i * 5 modulo 16, and as 5
            // is odd, the sixteen positions reach every low half. Together that gives each of the
            // 256 values.
            key[i] = uint8_t(k * 16 + i * 37 + 11);  // over the keys: all 256 values in key bytes
            plain[i] = uint8_t(k * 16 + i);         // and in plaintext bytes
        }
        const Aes128 aes(key);
        const Aes128::Block cipher = aes.Encrypt(plain);
        EXPECT_EQ(cipher, Libcrypto(key, plain)) << "key " << k;
        EXPECT_EQ(aes.Decrypt(cipher), plain) << "key " << k;
    }
}

} // namespace
