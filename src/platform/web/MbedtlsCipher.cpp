/*
 * Encrypts and decrypts text with AES-256-ECB on mbed TLS and turns bytes into Base64 and back.
 * Padding and the checks of key and Base64 text come from block_cipher_text, so the methods here
 * size the buffers and drive the library. No state lasts between calls: each cipher call sets up
 * its own context.
 */
#include "platform/web/MbedtlsCipher.h"

#include <mbedtls/aes.h>
#include <mbedtls/base64.h>

#include <stdexcept>

#include "platform/services/BlockCipherText.h"

namespace platform {

using namespace block_cipher_text;

namespace {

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
    // Padding fills up the last block or adds a whole one, so 16 bytes become 32 and the loop,
    // which encrypts in place, stops exactly at the buffer's end.
    std::string out = Padded(plain);
    for (std::size_t at = 0; at < out.size(); at += BlockBytes) {
        mbedtls_aes_crypt_ecb(aes.get(), MBEDTLS_AES_ENCRYPT, Bytes(out) + at, Bytes(out) + at);
    }
    return out;
}

std::optional<std::string> MbedtlsCipher::Aes256EcbDecrypt(std::string_view cipherText,
                                                           std::string_view key) const {
    RequireKey(key);
    // Padding makes one block the shortest valid cipher text, so empty input is refused, as is one
    // of 20 bytes.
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
    if (!Unpad(out)) {
        return std::nullopt;
    }
    return out;
}

std::string MbedtlsCipher::Base64Encode(std::string_view bytes) const {
    // Four characters for each started group of three bytes, plus the null the library appends: 5
    // bytes need 9, and written comes back as 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    std::size_t written = 0;
    mbedtls_base64_encode(Bytes(out), out.size(), &written, Bytes(bytes), bytes.size());
    out.resize(written);
    return out;
}

std::optional<std::string> MbedtlsCipher::Base64Decode(std::string_view text) const {
    std::size_t padding = 0;
    const std::optional<std::string_view> checked = CheckedBase64(text, padding);
    if (!checked) {
        return std::nullopt;
    }
    text = *checked;
    // Room for full groups: "QUI=" reserves 3 bytes, and written then trims them to the 2 decoded.
    std::string out(text.size() / 4 * 3, '\0');
    std::size_t written = 0;
    if (mbedtls_base64_decode(Bytes(out), out.size(), &written, Bytes(text), text.size()) != 0) {
        return std::nullopt;
    }
    out.resize(written);
    return out;
}

}  // namespace platform
