#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The record files' cipher: AES-256 in ECB mode with PKCS#7 padding, and standard Base64.
class ICipher {
public:
    static constexpr std::string_view ServiceName = "cipher";
    virtual ~ICipher() = default;

    /// Encrypts bytes with a 32-byte key. Throws std::invalid_argument on a key of another size.
    virtual std::string Aes256EcbEncrypt(std::string_view plain, std::string_view key) const = 0;
    /// Decrypts; nothing when the data is not whole blocks or the padding is wrong.
    virtual std::optional<std::string> Aes256EcbDecrypt(std::string_view cipherText,
                                                        std::string_view key) const = 0;
    /// Standard alphabet with "=" padding, one line.
    virtual std::string Base64Encode(std::string_view bytes) const = 0;
    /// Nothing when the text is not valid Base64.
    virtual std::optional<std::string> Base64Decode(std::string_view text) const = 0;
};

}  // namespace platform
