#include "formats/ReplyCipher.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "formats/Aes128.h"

namespace vetra {

namespace {

// A hostile file's reply past this is refused unread; no reply comes near it.
constexpr std::size_t kMaxCipher = 1u << 24;

Aes128::Block KeyOf(std::string_view password)
{
    Aes128::Block key{};
    std::memcpy(key.data(), password.data(), std::min(password.size(), key.size()));
    return key;
}

// AES-128 block by block over whole blocks (the caller's length is a multiple of 16).
void RunCipher(bool encrypt, const Aes128::Block &key, std::string_view in, std::string &out)
{
    const Aes128 aes(key);
    out.assign(in.size(), '\0');
    for (std::size_t at = 0; at + 16 <= in.size(); at += 16) {
        Aes128::Block block;
        std::memcpy(block.data(), in.data() + at, 16);
        block = encrypt ? aes.Encrypt(block) : aes.Decrypt(block);
        std::memcpy(out.data() + at, block.data(), 16);
        block.fill(0);
    }
}

} // namespace

std::string EncryptReply(std::string_view text, std::string_view password)
{
    text = text.substr(0, text.find('\0'));
    std::size_t blocks = (text.size() + password.size() + 2 + 15) / 16;
    std::string plain(blocks * 16, '\0');
    std::memcpy(plain.data(), text.data(), text.size());
    std::memcpy(plain.data() + text.size() + 1, password.data(), password.size());
    std::string cipher;
    RunCipher(true, KeyOf(password), plain, cipher);
    std::fill(plain.begin(), plain.end(), '\0');
    return cipher;
}

std::optional<std::string> DecryptReply(std::string_view cipher, std::string_view password)
{
    if (cipher.empty() || cipher.size() % 16 != 0 || cipher.size() > kMaxCipher) return std::nullopt;
    std::string plain;
    std::optional<std::string> text;
    RunCipher(false, KeyOf(password), cipher, plain);
    if (std::size_t zero = plain.find('\0'); zero != std::string::npos) {
        std::string_view after = std::string_view(plain).substr(zero + 1);
        if (after.substr(0, after.find('\0')) == password) text = plain.substr(0, zero);
    }
    std::fill(plain.begin(), plain.end(), '\0'); // it holds the password
    return text;
}

} // namespace vetra
