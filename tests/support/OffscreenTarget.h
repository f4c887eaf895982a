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
    bool Open(std::string& error);
    ~OffscreenTarget();

    SDL_Renderer* Renderer() const { return app->Renderer(); }

    /// The target's pixels, row by row, as 0xAABBGGRR.
    std::vector<std::uint32_t> ReadPixels() const;

    int width = Width, height = Height;
    std::unique_ptr<platform::SdlApp> app;
    SDL_Texture* target = nullptr;
};

/// Where a look test keeps its picture `name`: in LAPDOGS_LOOK_DIR when it is set (to look at
/// them), else in the test's own folder.
std::string LookPicturePath(const std::string& testFolder, const std::string& name);

/// Writes the pixels of a width × height target (rows of 0xAABBGGRR) as a PNG file.
bool WritePng(std::vector<std::uint32_t>& pixels, int width, int height, const std::string& path);

/// How many different colours a screen rectangle of the pixels holds, at four bits a channel
/// and every second pixel: a drawn face, text or icon makes many, a flat panel few.
int DistinctColours(const std::vector<std::uint32_t>& pixels, int width, int height,
                    const engine::Rect& r);

}  // namespace testing_support
