#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/SdlApp.h"
#include "platform/desktop/SdlRenderer.h"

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

}  // namespace testing_support
