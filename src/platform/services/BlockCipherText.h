#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// What the AES-256-ECB ciphers of every backend do alike around their library's block and
/// Base64 calls: the key check, the PKCS#7 padding, and the checks a Base64 text must pass.
namespace platform::block_cipher_text {

inline constexpr std::size_t KeyBytes = 32;
inline constexpr std::size_t BlockBytes = 16;

/// Throws std::invalid_argument unless the key has 32 bytes.
void RequireKey(std::string_view key);

inline const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}
inline unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

/// The text with PKCS#7 padding: one to sixteen bytes, each holding their count; a whole block
/// when the text fills its last one.
std::string Padded(std::string_view plain);
/// Drops the PKCS#7 padding of a decrypted text; false when it does not read back whole (a
/// wrong key almost always breaks it).
bool Unpad(std::string& decrypted);

/// A Base64 text without the blanks around it, when it is whole (a multiple of four letters of
/// the Base64 alphabet, with at most two "=" at the end); `padding` is the number of "=".
std::optional<std::string_view> CheckedBase64(std::string_view text, std::size_t& padding);

}  // namespace platform::block_cipher_text
