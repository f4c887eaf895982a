#pragma once

#include "platform/services/ICipher.h"

namespace platform {

/// The record cipher on mbed TLS, for the browser (WebCrypto has no ECB and answers only
/// asynchronously): AES-256-ECB with PKCS#7 padding and standard one-line Base64, byte for byte
/// what the desktop's OpenSSL cipher writes, so record files and save codes move between them.
class MbedtlsCipher final : public ICipher {
public:
    std::string Aes256EcbEncrypt(std::string_view plain, std::string_view key) const override;
    std::optional<std::string> Aes256EcbDecrypt(std::string_view cipherText,
                                                std::string_view key) const override;
    std::string Base64Encode(std::string_view bytes) const override;
    /// Accepts the standard alphabet with "=" padding; surrounding line breaks and spaces are
    /// ignored, anything else is refused (as on the desktop).
    std::optional<std::string> Base64Decode(std::string_view text) const override;
};

}  // namespace platform
