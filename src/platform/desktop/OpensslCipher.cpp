#include "platform/desktop/OpensslCipher.h"

#include <stdexcept>

// The records use AES-256 on its own, block by block (ECB), which OpenSSL's AES block functions
// do directly. Its EVP layer would first set up its providers, the first time in a process, and
// that takes longer than the game takes to read all its records at start; the block functions
// are deprecated in OpenSSL 3 for new protocols, not removed.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/evp.h>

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

}  // namespace

std::string OpensslCipher::Aes256EcbEncrypt(std::string_view plain, std::string_view key) const {
    RequireKey(key);
    AES_KEY schedule;
    if (AES_set_encrypt_key(Bytes(key), int(KeyBytes * 8), &schedule) != 0) {
        throw std::runtime_error("AES-256-ECB: the cipher could not be set up");
    }
    // PKCS#7: one to sixteen bytes, each holding their count; a whole block when the text
    // fills its last one.
    const std::size_t padding = BlockBytes - plain.size() % BlockBytes;
    std::string out(plain);
    out.append(padding, static_cast<char>(padding));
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
    // The PKCS#7 padding must read back whole; a wrong key almost always breaks it.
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

std::string OpensslCipher::Base64Encode(std::string_view bytes) const {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::optional<std::string> OpensslCipher::Base64Decode(std::string_view text) const {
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
