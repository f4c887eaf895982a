#include "platform/desktop/OpensslCipher.h"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>

namespace platform {
namespace {

constexpr std::size_t KeyBytes = 32;
constexpr std::size_t BlockBytes = 16;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

void RequireKey(std::string_view key) {
    if (key.size() != KeyBytes) {
        throw std::invalid_argument("AES-256 needs a 32-byte key, got " +
                                    std::to_string(key.size()) + " bytes");
    }
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

/// AES-256-ECB from OpenSSL's default provider, looked up once for the process: looking it up
/// again for every record costs more than decrypting the record. It stays for the process.
const EVP_CIPHER* Aes256Ecb() {
    static const EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
    if (!cipher) {
        throw std::runtime_error("AES-256-ECB: OpenSSL has no such cipher");
    }
    return cipher;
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
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_EncryptInit_ex(context.get(), Aes256Ecb(), nullptr, Bytes(key), nullptr) != 1) {
        throw std::runtime_error("AES-256-ECB: the cipher could not be set up");
    }
    std::string out(plain.size() + BlockBytes, '\0');
    auto* cursor = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_EncryptUpdate(context.get(), cursor, &written, Bytes(plain),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), cursor + written, &finalWritten) != 1) {
        throw std::runtime_error("AES-256-ECB: encryption failed");
    }
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

std::optional<std::string> OpensslCipher::Aes256EcbDecrypt(std::string_view cipherText,
                                                           std::string_view key) const {
    RequireKey(key);
    if (cipherText.empty() || cipherText.size() % BlockBytes != 0) {
        return std::nullopt;
    }
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_DecryptInit_ex(context.get(), Aes256Ecb(), nullptr, Bytes(key), nullptr) != 1) {
        throw std::runtime_error("AES-256-ECB: the cipher could not be set up");
    }
    std::string out(cipherText.size() + BlockBytes, '\0');
    auto* cursor = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_DecryptUpdate(context.get(), cursor, &written, Bytes(cipherText),
                          static_cast<int>(cipherText.size())) != 1) {
        return std::nullopt;
    }
    // The final step checks the PKCS#7 padding; a wrong key almost always fails here.
    if (EVP_DecryptFinal_ex(context.get(), cursor + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + finalWritten));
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
