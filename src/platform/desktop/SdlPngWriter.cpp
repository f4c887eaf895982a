#include "platform/desktop/SdlPngWriter.h"

#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#else
#include <png.h>
#endif

namespace platform {

bool WritePng(const SDL_Surface& rgba, const std::string& path, std::string& error) {
    if (rgba.format->format != SDL_PIXELFORMAT_RGBA32) {
        error = "the picture is not in RGBA pixels";
        return false;
    }
#ifdef __EMSCRIPTEN__
    // A page has no libpng; SDL_image's own writer serves the rare screenshot there.
    if (IMG_SavePNG(const_cast<SDL_Surface*>(&rgba), path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
#else
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(rgba.w);
    image.height = png_uint_32(rgba.h);
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // The row stride counts components, which for 8-bit pixels are the pitch's bytes.
    if (png_image_write_to_file(&image, path.c_str(), 0, rgba.pixels, rgba.pitch, nullptr) == 0) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
#endif
}

}  // namespace platform
