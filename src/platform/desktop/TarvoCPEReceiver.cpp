/*
 * Hands out an id that stays the same between runs: it is read from the settings store, and made
 * and saved only when none of the right length is there. Both requests answer through the return
 * value and leave the callback uncalled.
 */
#include "platform/desktop/TarvoCPEReceiver.h"

#include <random>

namespace platform {

std::string TarvoCPEReceiver::NewUuid() {
    std::random_device device;
    unsigned char bytes[16];
    for (unsigned char& b : bytes) {
        b = static_cast<unsigned char>(device() & 0xFF);
    }
    // Version and variant bits replace random ones: 0xAB in byte 6 becomes 0x4B, 0xFF in byte 8
    // becomes 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out += '-';
        }
        out += Hex[bytes[i] >> 4];
        out += Hex[bytes[i] & 0x0F];
    }
    return out;
}

std::string TarvoCPEReceiver::RequestAdvertisingId(std::function<void(std::string)>) {
    // 36 is 32 hex digits plus four hyphens; only the length is checked.
    if (std::optional<std::string> id = store_.GetString(IdKey); id && id->size() == 36) {
        return *id;
    }
    std::string id = NewUuid();
    store_.SetString(IdKey, id);
    store_.Save();
    return id;
}

std::string TarvoCPEReceiver::RequestDeviceId(std::function<void(std::string)>) {
    return "-1";
}

}  // namespace platform
