/*
 * Decodes PNG bytes with SDL_image, converts the surface to R, G, B, A byte order and copies it
 * into an engine Image; input it can't decode or a side beyond maxSide gives nullopt.
 */
#include "platform/desktop/SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace platform {

std::optional<engine::Image> SdlImageCodec::DecodePng(std::string_view bytes, int maxSide) const {
    // SDL takes the length as an int, so larger input is refused before the cast.
    if (!LooksLikePng(bytes) || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        return std::nullopt;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) {
        return std::nullopt;
    }
    SDL_Surface* decoded = IMG_LoadPNG_RW(source);
    SDL_RWclose(source);
    if (!decoded) {
        return std::nullopt;
    }
    std::optional<engine::Image> out;
    if (decoded->w > 0 && decoded->h > 0 && decoded->w <= maxSide && decoded->h <= maxSide) {
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0)) {
            engine::Image image(rgba->w, rgba->h);
            SDL_LockSurface(rgba);
            // Copied row by row because a surface's pitch may be wider than its w * 4 bytes of
            // pixels, while the Image's rows are packed.
            for (int y = 0; y < rgba->h; ++y) {
                std::memcpy(&image.pixels[static_cast<std::size_t>(y) * rgba->w],
                            static_cast<const char*>(rgba->pixels) + y * rgba->pitch,
                            static_cast<std::size_t>(rgba->w) * 4);
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
            out = std::move(image);
        }
    }
    SDL_FreeSurface(decoded);
    return out;
}

}  // namespace platform
