#pragma once

#include "platform/services/ICipher.h"

namespace platform {

/// The record cipher on OpenSSL: AES-256-ECB with PKCS#7 padding and standard one-line
/// Base64, so that `openssl enc -d -aes-256-ecb -a -A -K <key as hex>` reads what it writes.
class OpensslCipher final : public ICipher {
public:
    std::string Aes256EcbEncrypt(std::string_view plain, std::string_view key) const override;
    std::optional<std::string> Aes256EcbDecrypt(std::string_view cipherText,
                                                std::string_view key) const override;
    std::string Base64Encode(std::string_view bytes) const override;
    /// Accepts the standard alphabet with "=" padding; surrounding line breaks and spaces (as a
    /// text editor or the openssl tool may leave them) are ignored, anything else is refused.
    std::optional<std::string> Base64Decode(std::string_view text) const override;
};

}  // namespace platform
