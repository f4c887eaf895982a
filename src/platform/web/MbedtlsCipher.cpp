#include "platform/web/MbedtlsCipher.h"

#include <mbedtls/aes.h>
#include <mbedtls/base64.h>

#include <stdexcept>

namespace platform {
namespace {

constexpr std::size_t KeyBytes = 32;
constexpr std::size_t BlockBytes = 16;

void RequireKey(std::string_view key) {
    if (key.size() != KeyBytes) {
        throw std::invalid_argument("AES-256 needs a 32-byte key, got " +
                                    std::to_string(key.size()) + " bytes");
    }
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/// One AES context for one call, freed on every way out.
class Aes {
public:
    Aes() { mbedtls_aes_init(&context_); }
    ~Aes() { mbedtls_aes_free(&context_); }
    Aes(const Aes&) = delete;
    Aes& operator=(const Aes&) = delete;
    mbedtls_aes_context* get() { return &context_; }

private:
    mbedtls_aes_context context_;
};

}  // namespace

std::string MbedtlsCipher::Aes256EcbEncrypt(std::string_view plain, std::string_view key) const {
    RequireKey(key);
    Aes aes;
    if (mbedtls_aes_setkey_enc(aes.get(), Bytes(key), KeyBytes * 8) != 0) {
        throw std::runtime_error("AES-256-ECB: the cipher could not be set up");
    }
    // PKCS#7: always at least one byte of padding, a whole block when the text fills its last.
    const std::size_t padding = BlockBytes - plain.size() % BlockBytes;
    std::string out(plain);
    out.append(padding, static_cast<char>(padding));
    for (std::size_t at = 0; at < out.size(); at += BlockBytes) {
        mbedtls_aes_crypt_ecb(aes.get(), MBEDTLS_AES_ENCRYPT, Bytes(out) + at, Bytes(out) + at);
    }
    return out;
}

std::optional<std::string> MbedtlsCipher::Aes256EcbDecrypt(std::string_view cipherText,
                                                           std::string_view key) const {
    RequireKey(key);
    if (cipherText.empty() || cipherText.size() % BlockBytes != 0) {
        return std::nullopt;
    }
    Aes aes;
    if (mbedtls_aes_setkey_dec(aes.get(), Bytes(key), KeyBytes * 8) != 0) {
        throw std::runtime_error("AES-256-ECB: the cipher could not be set up");
    }
    std::string out(cipherText);
    for (std::size_t at = 0; at < out.size(); at += BlockBytes) {
        mbedtls_aes_crypt_ecb(aes.get(), MBEDTLS_AES_DECRYPT, Bytes(out) + at, Bytes(out) + at);
    }
    // The padding check is what a wrong key almost always fails.
    const auto padding = static_cast<unsigned char>(out.back());
    if (padding == 0 || padding > BlockBytes) {
        return std::nullopt;
    }
    for (std::size_t i = out.size() - padding; i < out.size(); ++i) {
        if (static_cast<unsigned char>(out[i]) != padding) {
            return std::nullopt;
        }
    }
    out.resize(out.size() - padding);
    return out;
}

std::string MbedtlsCipher::Base64Encode(std::string_view bytes) const {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    std::size_t written = 0;
    mbedtls_base64_encode(Bytes(out), out.size(), &written, Bytes(bytes), bytes.size());
    out.resize(written);
    return out;
}

std::optional<std::string> MbedtlsCipher::Base64Decode(std::string_view text) const {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (std::size_t i = 0; i + padding < text.size(); ++i) {
        if (!IsBase64Letter(text[i])) {
            return std::nullopt;
        }
    }
    std::string out(text.size() / 4 * 3, '\0');
    std::size_t written = 0;
    if (mbedtls_base64_decode(Bytes(out), out.size(), &written, Bytes(text), text.size()) != 0) {
        return std::nullopt;
    }
    out.resize(written);
    return out;
}

}  // namespace platform
