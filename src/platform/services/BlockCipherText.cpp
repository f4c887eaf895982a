/*
 * Prepares text for a block cipher and checks what comes back: padding is added before encryption
 * and verified while it is removed after decryption, and Base64 is trimmed and checked before
 * decoding. A bad key throws, while bad data is reported through the return value.
 */
#include "platform/services/BlockCipherText.h"

#include <stdexcept>

namespace platform::block_cipher_text {

namespace {

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

void RequireKey(std::string_view key) {
    if (key.size() != KeyBytes) {
        throw std::invalid_argument("AES-256 needs a 32-byte key, got " +
                                    std::to_string(key.size()) + " bytes");
    }
}

std::string Padded(std::string_view plain) {
    // Ranges from 1 to 16: 5 bytes get eleven bytes of value 11, and 16 bytes get sixteen more,
    // making 32.
    const std::size_t padding = BlockBytes - plain.size() % BlockBytes;
    std::string out(plain);
    out.append(padding, static_cast<char>(padding));
    return out;
}

bool Unpad(std::string& decrypted) {
    if (decrypted.empty()) {
        return false;
    }
    const auto padding = static_cast<unsigned char>(decrypted.back());
    // The size check also keeps the subtraction below from wrapping around.
    if (padding == 0 || padding > BlockBytes || padding > decrypted.size()) {
        return false;
    }
    for (std::size_t i = decrypted.size() - padding; i < decrypted.size(); ++i) {
        if (static_cast<unsigned char>(decrypted[i]) != padding) {
            return false;
        }
    }
    decrypted.resize(decrypted.size() - padding);
    return true;
}

std::optional<std::string_view> CheckedBase64(std::string_view text, std::size_t& padding) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    // A third "=" falls in this range and is refused, as is a blank inside the text. For "QQ=="
    // padding is 2, so two letters are checked.
    for (std::size_t i = 0; i + padding < text.size(); ++i) {
        if (!IsBase64Letter(text[i])) {
            return std::nullopt;
        }
    }
    // Still a view into the caller's characters, so it must not outlive them. Empty text passes
    // with zero padding.
    return text;
}

}  // namespace platform::block_cipher_text
