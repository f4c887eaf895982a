#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Image.h"

namespace platform {

/// Reads pictures that come from outside (downloaded promotion pictures).
class IImageCodec {
public:
    static constexpr std::string_view ServiceName = "image codec";
    virtual ~IImageCodec() = default;
    /// The picture in `bytes` when they are a whole PNG no larger than maxSide on either side;
    /// nothing otherwise.
    virtual std::optional<engine::Image> DecodePng(std::string_view bytes, int maxSide) const = 0;
};

/// Whether bytes start with the PNG signature.
inline bool LooksLikePng(std::string_view bytes) {
    return bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
}

}  // namespace platform
