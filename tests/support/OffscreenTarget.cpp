/*
 * Gives look tests a picture in memory: an SDL window's renderer is turned to a texture of the
 * wanted size, and helpers read that texture back, save it as a PNG and count its colours. Open()
 * must succeed before Renderer() or ReadPixels() is used, since both go through app. Rows are
 * packed without padding, width * 4 bytes each.
 */
#include "support/OffscreenTarget.h"

namespace testing_support {

bool OffscreenTarget::Open(std::string& error) {
    platform::SdlApp::Options options;
    options.width = 360;
    options.height = 640;
    options.vsync = false;
    options.renderDriver = "software";
    app = platform::SdlApp::Create(options, error);
    if (!app) {
        return false;
    }
    target = SDL_CreateTexture(app->Renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                               width, height);
    if (!target) {
        error = SDL_GetError();
        return false;
    }
    // The target stays set, so drawing and reading back both work on the texture and not on the
    // 360 × 640 window.
    SDL_SetRenderTarget(app->Renderer(), target);
    platform::SdlRenderer::FitScreen(width, height);
    return true;
}

OffscreenTarget::~OffscreenTarget() {
    if (target) {
        // This body runs before app is destroyed, while the renderer that made the texture still
        // exists.
        SDL_DestroyTexture(target);
    }
}

std::vector<std::uint32_t> OffscreenTarget::ReadPixels() const {
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    SDL_RenderReadPixels(app->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                         width * 4);
    return pixels;
}

std::string LookPicturePath(const std::string& testFolder, const std::string& name) {
    const char* dir = std::getenv("LAPDOGS_LOOK_DIR");
    return (dir ? std::string(dir) : testFolder) + "/" + name + ".png";
}

bool WritePng(std::vector<std::uint32_t>& pixels, int width, int height, const std::string& path) {
    // The surface borrows the vector's memory and does not free it, so the pixels must outlive the
    // surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return false;
    }
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

int DistinctColours(const std::vector<std::uint32_t>& pixels, int width, int height,
                    const engine::Rect& r) {
    std::vector<std::uint32_t> seen;
    for (int y = std::max(0, int(r.y)); y < std::min(height, int(r.y + r.height)); y += 2) {
        for (int x = std::max(0, int(r.x)); x < std::min(width, int(r.x + r.width)); x += 2) {
            // Keeps the high four bits of each colour and drops alpha: 0xFF12349F and 0xFF1A3B91
            // both count as 0x103090.
            seen.push_back(pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] & 0xF0F0F0);
        }
    }
    std::sort(seen.begin(), seen.end());
    return int(std::unique(seen.begin(), seen.end()) - seen.begin());
}

}  // namespace testing_support
