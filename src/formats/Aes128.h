#pragma once
// AES-128 on single blocks, for the stored auto-reply texts (ReplyCipher.h): a few blocks per site
// file, so a table-free byte-wise form is plenty and keeps the crypto library out of the program.
#include <array>
#include <cstdint>

namespace vetra {

class Aes128 {
public:
    using Block = std::array<uint8_t, 16>;

    explicit Aes128(const Block &key);
    ~Aes128(); // the round keys are wiped
    Aes128(const Aes128 &) = delete;
    Aes128 &operator=(const Aes128 &) = delete;

    Block Encrypt(const Block &plain) const;
    Block Decrypt(const Block &cipher) const;

private:
    std::array<uint8_t, 176> roundKeys_{};
};

} // namespace vetra
