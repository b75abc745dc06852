#include "formats/ReplyCipher.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <openssl/evp.h>

namespace vetra {

namespace {

using Key = std::array<unsigned char, 16>;

// libcrypto takes int lengths; no reply comes near this.
constexpr std::size_t kMaxCipher = 1u << 24;

Key KeyOf(std::string_view password)
{
    Key key{};
    std::memcpy(key.data(), password.data(), std::min(password.size(), key.size()));
    return key;
}

// One pass of AES-128-ECB over whole blocks; false if libcrypto refuses.
bool RunCipher(bool encrypt, const Key &key, std::string_view in, std::string &out)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return false;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
        return false;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    out.assign(in.size(), '\0');
    int len = 0;
    auto *dst = reinterpret_cast<unsigned char *>(out.data());
    auto *src = reinterpret_cast<const unsigned char *>(in.data());
    if (EVP_CipherUpdate(ctx.get(), dst, &len, src, static_cast<int>(in.size())) != 1) return false;
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), dst + len, &tail) != 1) return false;
    return static_cast<std::size_t>(len + tail) == in.size();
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
    if (!RunCipher(true, KeyOf(password), plain, cipher)) cipher.clear();
    std::fill(plain.begin(), plain.end(), '\0');
    return cipher;
}

std::optional<std::string> DecryptReply(std::string_view cipher, std::string_view password)
{
    if (cipher.empty() || cipher.size() % 16 != 0 || cipher.size() > kMaxCipher) return std::nullopt;
    std::string plain;
    std::optional<std::string> text;
    if (RunCipher(false, KeyOf(password), cipher, plain)) {
        std::size_t zero = plain.find('\0');
        if (zero != std::string::npos) {
            std::string_view after = std::string_view(plain).substr(zero + 1);
            if (after.substr(0, after.find('\0')) == password) text = plain.substr(0, zero);
        }
    }
    std::fill(plain.begin(), plain.end(), '\0'); // it holds the password
    return text;
}

} // namespace vetra
