#pragma once

#include "platform/services/IImageCodec.h"

namespace platform {

/// PNG decoding through SDL_image, from memory.
class SdlImageCodec final : public IImageCodec {
public:
    std::optional<engine::Image> DecodePng(std::string_view bytes, int maxSide) const override;
};

}  // namespace platform
