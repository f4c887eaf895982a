#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/SdlApp.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Math.h"

namespace testing_support {

/// A small window on the software renderer drawing into a 720 × 1280 target, the reference
/// canvas, so tests read back exactly the pixels a phone-shaped screen would show; or into a
/// target of another size, the way a window of that shape is drawn.
class OffscreenTarget {
public:
    static constexpr int Width = 720;
    static constexpr int Height = 1280;

    OffscreenTarget() = default;
    OffscreenTarget(int targetWidth, int targetHeight) : width(targetWidth), height(targetHeight) {}

    /// Opens the window and the target and fits the engine's screen to it; false with the
    /// reason in error when there is no video driver to draw with.
    bool Open(std::string& error) {
        platform::SdlApp::Options options;
        options.width = 360;
        options.height = 640;
        options.vsync = false;
        options.renderDriver = "software";
        app = platform::SdlApp::Create(options, error);
        if (!app) {
            return false;
        }
        target = SDL_CreateTexture(app->Renderer(), SDL_PIXELFORMAT_RGBA32,
                                   SDL_TEXTUREACCESS_TARGET, width, height);
        if (!target) {
            error = SDL_GetError();
            return false;
        }
        SDL_SetRenderTarget(app->Renderer(), target);
        platform::SdlRenderer::FitScreen(width, height);
        return true;
    }
    ~OffscreenTarget() {
        if (target) {
            SDL_DestroyTexture(target);
        }
    }

    SDL_Renderer* Renderer() const { return app->Renderer(); }

    /// The target's pixels, row by row, as 0xAABBGGRR.
    std::vector<std::uint32_t> ReadPixels() const {
        std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
        SDL_RenderReadPixels(app->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width * 4);
        return pixels;
    }

    int width = Width, height = Height;
    std::unique_ptr<platform::SdlApp> app;
    SDL_Texture* target = nullptr;
};

/// Where a look test keeps its picture `name`: in LAPDOGS_LOOK_DIR when it is set (to look at
/// them), else in the test's own folder.
inline std::string LookPicturePath(const std::string& testFolder, const std::string& name) {
    const char* dir = std::getenv("LAPDOGS_LOOK_DIR");
    return (dir ? std::string(dir) : testFolder) + "/" + name + ".png";
}

/// Writes the pixels of a width × height target (rows of 0xAABBGGRR) as a PNG file.
inline bool WritePng(std::vector<std::uint32_t>& pixels, int width, int height,
                     const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return false;
    }
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

/// How many different colours a screen rectangle of the pixels holds, at four bits a channel
/// and every second pixel: a drawn face, text or icon makes many, a flat panel few.
inline int DistinctColours(const std::vector<std::uint32_t>& pixels, int width, int height,
                           const engine::Rect& r) {
    std::vector<std::uint32_t> seen;
    for (int y = std::max(0, int(r.y)); y < std::min(height, int(r.y + r.height)); y += 2) {
        for (int x = std::max(0, int(r.x)); x < std::min(width, int(r.x + r.width)); x += 2) {
            seen.push_back(pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] & 0xF0F0F0);
        }
    }
    std::sort(seen.begin(), seen.end());
    return int(std::unique(seen.begin(), seen.end()) - seen.begin());
}

}  // namespace testing_support
