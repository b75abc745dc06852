#pragma once
// The protection of stored auto-reply texts: AES-128 in ECB fashion, no padding scheme. The layout
// is fixed by files users already have, so it is kept as it is:
//   key       = the password's bytes, cut to 16, zero-filled to 16
//   plaintext = text, 0, the password's bytes, zeros up to a multiple of 16 (at least one)
// The password following the text is what tells a wrong password from a right one.
#include <optional>
#include <string>
#include <string_view>

namespace vetra {

// The ciphertext (a multiple of 16 bytes). The text stops at its first zero byte.
std::string EncryptReply(std::string_view text, std::string_view password);

// The text, or nullopt when the length is not a positive multiple of 16 or the password that
// follows the text is not `password`.
std::optional<std::string> DecryptReply(std::string_view cipher, std::string_view password);

} // namespace vetra
