#include "platform/desktop/OpensslCipher.h"

#include <stdexcept>

#include "platform/services/BlockCipherText.h"

// The records use AES-256 on its own, block by block (ECB), which OpenSSL's AES block functions
// do directly. Its EVP layer would first set up its providers, the first time in a process, and
// that takes longer than the game takes to read all its records at start; the block functions
// are deprecated in OpenSSL 3 for new protocols, not removed.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/evp.h>

namespace platform {

using namespace block_cipher_text;

std::string OpensslCipher::Aes256EcbEncrypt(std::string_view plain, std::string_view key) const {
    RequireKey(key);
    AES_KEY schedule;
    if (AES_set_encrypt_key(Bytes(key), int(KeyBytes * 8), &schedule) != 0) {
        throw std::runtime_error("AES-256-ECB: the cipher could not be set up");
    }
    std::string out = Padded(plain);
    for (std::size_t at = 0; at < out.size(); at += BlockBytes) {
        AES_ecb_encrypt(Bytes(out) + at, Bytes(out) + at, &schedule, AES_ENCRYPT);
    }
    return out;
}

std::optional<std::string> OpensslCipher::Aes256EcbDecrypt(std::string_view cipherText,
                                                           std::string_view key) const {
    RequireKey(key);
    if (cipherText.empty() || cipherText.size() % BlockBytes != 0) {
        return std::nullopt;
    }
    AES_KEY schedule;
    if (AES_set_decrypt_key(Bytes(key), int(KeyBytes * 8), &schedule) != 0) {
        throw std::runtime_error("AES-256-ECB: the cipher could not be set up");
    }
    std::string out(cipherText);
    for (std::size_t at = 0; at < out.size(); at += BlockBytes) {
        AES_ecb_encrypt(Bytes(out) + at, Bytes(out) + at, &schedule, AES_DECRYPT);
    }
    if (!Unpad(out)) {
        return std::nullopt;
    }
    return out;
}

std::string OpensslCipher::Base64Encode(std::string_view bytes) const {
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock writes: 4 bytes need 4 * 2 + 1 = 9, and the resize then drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::optional<std::string> OpensslCipher::Base64Decode(std::string_view text) const {
    std::size_t padding = 0;
    const std::optional<std::string_view> checked = CheckedBase64(text, padding);
    if (!checked) {
        return std::nullopt;
    }
    text = *checked;
    if (text.empty()) {
        return std::string();
    }
    std::string out(text.size() / 4 * 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text),
                                        static_cast<int>(text.size()));
    if (written < 0) {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts the padding as zero bytes; the "=" signs say how many to drop.
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

}  // namespace platform
