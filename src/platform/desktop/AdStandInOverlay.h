#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/AdStandIn.h"
#include "platform/desktop/SdlApp.h"
#include "platform/desktop/SdlCanvas.h"

namespace platform {

class SdlText;
struct CanvasFit;

/// The stand-in video drawn over the game's frame while the stage shows one: a banner that
/// says it is a test video standing in for the ad network, a moving picture, the count-down
/// and a close button (skips before the end, collects after it). While it shows it takes every
/// pointer event and Escape (which closes it like the button), so the game underneath gets none.
class AdStandInOverlay {
public:
    explicit AdStandInOverlay(std::shared_ptr<AdStage> stage) : stage_(std::move(stage)) {}

    /// Removes from `events` what the video takes, acting on it.
    void Filter(std::vector<AppEvent>& events);
    /// Draws the video (nothing when none shows) on top of what the renderer drew.
    void Draw(SdlCanvas& canvas, SdlText& text, const CanvasFit& fit);
    /// The close button's centre and radius in canvas units, for the canvas size shown.
    void CloseButton(float canvasWidth, float& x, float& y, float& radius) const;

private:
    void DrawText(SdlCanvas& canvas, SdlText& text, const CanvasFit& fit, const std::string& line,
                  int size, bool bold, float centreX, float top, float wrapWidth = 0,
                  Rgba8 colour = {255, 255, 255, 255});

    std::shared_ptr<AdStage> stage_;
    float canvasWidth_ = 720, canvasHeight_ = 1280;
    std::string scratch_;
};

}  // namespace platform
