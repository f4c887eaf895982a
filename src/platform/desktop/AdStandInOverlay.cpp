/*
 * Covers the canvas with an animated placeholder video while the shared stage reports one showing,
 * and turns input into closing it. Draw remembers the canvas width from the current fit, and
 * Filter later uses it to work out where the close button was painted, so presses are tested
 * against the last frame drawn. Both get the button from CloseButton, which keeps picture and hit
 * area together. Progress, time left and the finished state are read from the stage on each draw;
 * the only change made to the stage here is Close.
 */
#include "platform/desktop/AdStandInOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/CanvasFit.h"
#include "platform/desktop/SdlCanvas.h"
#include "platform/desktop/SdlText.h"

namespace platform {

namespace {

constexpr Rgba8 Backdrop{12, 14, 22, 255};
constexpr Rgba8 BannerBack{200, 40, 60, 255};
constexpr Rgba8 White{255, 255, 255, 255};
constexpr Rgba8 Track{255, 255, 255, 40};
constexpr Rgba8 Fill{255, 205, 70, 255};
constexpr Rgba8 Done{90, 200, 110, 255};

constexpr float BannerHeight = 120;
constexpr float CloseRadius = 42;
/// Presses this far outside the drawn button still hit it (a finger is not a pixel).
constexpr float CloseSlack = 18;

}  // namespace

// The centre hangs from the right edge and from the banner, so the height plays no part: a
// 720-wide canvas gives (650, 190) with radius 42.
void AdStandInOverlay::CloseButton(float canvasWidth, float& x, float& y, float& radius) const {
    x = canvasWidth - 70;
    y = BannerHeight + 70;
    radius = CloseRadius;
}

// Events must already be in canvas units, since their positions are compared directly with the
// button's. Before the first Draw the width is the member's default.
void AdStandInOverlay::Filter(std::vector<AppEvent>& events) {
    if (!stage_->showing()) {
        return;
    }
    float cx = 0, cy = 0, radius = 0;
    CloseButton(canvasWidth_, cx, cy, radius);
    // The stage is asked again for each press or Escape because an earlier event in the same batch
    // may have closed it. The remaining pointer events of that batch are removed all the same, so
    // the tail of the closing gesture does not reach the game.
    std::erase_if(events, [&](const AppEvent& e) {
        switch (e.kind) {
            case AppEvent::Kind::PointerDown: {
                const float dx = e.x - cx, dy = e.y - cy;
                const float reach = radius + CloseSlack;
                // Comparing squares avoids a root. The reach is 42 + 18 = 60, so an offset of
                // (-50, 30) gives 3400 against 3600 and hits, while (-50, 35) gives 3725 and
                // misses.
                if (stage_->showing() && dx * dx + dy * dy <= reach * reach) {
                    stage_->Close();
                }
                return true;
            }
            case AppEvent::Kind::PointerMove:
            case AppEvent::Kind::PointerUp:
            case AppEvent::Kind::Wheel:
                return true;
            case AppEvent::Kind::Escape:
                if (stage_->showing()) {
                    stage_->Close();
                }
                return true;
            default:
                return false;
        }
    });
}

// Text is rendered at window pixel size and then measured back into canvas units, so it stays
// sharp at any scale. This divides by fit.scale, which must not be zero.
void AdStandInOverlay::DrawText(SdlCanvas& canvas, SdlText& text, const CanvasFit& fit,
                                const std::string& line, int size, bool bold, float centreX,
                                float top, float wrapWidth, Rgba8 colour) {
    TextStyle style;
    style.colour = {colour.r, colour.g, colour.b, colour.a};
    // Size 29 at scale 1.5 is 43.5 and rounds to 44. The floor of 1 keeps a tiny window from
    // asking for size 0.
    style.size = std::max(1, int(std::lround(float(size) * fit.scale)));
    style.bold = bold;
    style.align = TextAlign::Center;
    style.wrapWidth = wrapWidth * fit.scale;
    const RenderedText* rendered = text.Render(line, style);
    if (!rendered) {
        return;
    }
    const float w = float(rendered->width) / fit.scale, h = float(rendered->height) / fit.scale;
    canvas.DrawTexture(rendered->texture, {centreX - w / 2, top, w, h});
}

void AdStandInOverlay::Draw(SdlCanvas& canvas, SdlText& text, const CanvasFit& fit) {
    if (!stage_->showing()) {
        return;
    }
    // Kept for Filter, which is given no fit of its own.
    canvasWidth_ = fit.canvasWidth;
    canvasHeight_ = fit.canvasHeight;
    const float W = canvasWidth_, H = canvasHeight_;

    canvas.FillRect({0, 0, W, H}, Backdrop);
    canvas.FillRect({0, 0, W, BannerHeight}, BannerBack);
    DrawText(canvas, text, fit, "Test video — stand-in for the ad network", 29, true, W / 2, 24,
             W - 30);
    DrawText(canvas, text, fit, "No real advertisement is shown.", 22, false, W / 2, 74);

    // The "video": a sunrise of rings and drifting dots, moving with the count-down.
    const float top = BannerHeight + 150, bottom = H - 330;
    const float midX = W / 2, midY = (top + bottom) / 2;
    canvas.FillRoundRect({40, top, W - 80, bottom - top}, 28, {34, 44, 78, 255});
    // Motion follows progress rather than a clock, so the picture stands still whenever progress
    // does.
    const float t = stage_->progress() * 5;
    // Largest first, because each smaller disc is painted over the one before. Radii step by 40
    // and the pulse adds at most 10, so a disc cannot hide the next larger one.
    for (int ring = 5; ring >= 1; --ring) {
        const float pulse = 0.5f + 0.5f * std::sin(t * 2.2f + float(ring));
        const std::uint8_t shade = std::uint8_t(60 + ring * 30);
        canvas.FillCircle(midX, midY, 40.0f * float(ring) + 10 * pulse,
                          {shade, std::uint8_t(shade / 2 + 40), 120, 255});
    }
    for (int dot = 0; dot < 12; ++dot) {
        // Twelve steps of 0.5236 make about 6.283, one full turn, which spreads the dots evenly in
        // angle.
        const float a = float(dot) * 0.5236f + t;
        canvas.FillCircle(midX + std::cos(a) * (W * 0.36f), midY + std::sin(a * 1.3f) * 180, 14,
                          {255, 230, 140, 200});
    }
    DrawText(canvas, text, fit, "Your ad here", 44, true, midX, midY - 26);
    // What the player gets from watching, not which network or placement asked for it.
    DrawText(canvas, text, fit, "Watch to the end for your reward", 24, false, midX, bottom - 44);

    // The count-down beside the close button, and the bar under the video.
    float cx = 0, cy = 0, radius = 0;
    CloseButton(W, cx, cy, radius);
    const bool finished = stage_->finished();
    canvas.FillCircle(70, cy, radius, finished ? Done : Track);
    // Rounding up shows 3 for 2.4 seconds left. The small subtraction stops a float remainder such
    // as 3.00005 from showing as 4.
    scratch_ = finished ? "✓" : std::to_string(int(std::ceil(stage_->secondsLeft() - 1e-4f)));
    DrawText(canvas, text, fit, scratch_, 40, true, 70, cy - 26);
    canvas.FillCircle(cx, cy, radius, {255, 255, 255, 230});
    DrawText(canvas, text, fit, "✕", 44, true, cx, cy - 28, 0, {40, 40, 52, 255});

    const float barY = bottom + 40;
    canvas.FillRoundRect({60, barY, W - 120, 22}, 11, Track);
    // The fill shares the track's left edge and stays inside it while progress is between 0 and 1:
    // at width 720 and progress 0.25 it covers 150 of 600 units.
    canvas.FillRoundRect({60, barY, (W - 120) * stage_->progress(), 22}, 11,
                         finished ? Done : Fill);
    if (finished) {
        DrawText(canvas, text, fit, "Reward earned! Close the video to collect it.", 32, true,
                 W / 2, barY + 60, W - 120);
    } else {
        DrawText(canvas, text, fit, "Closing before the end skips the reward.", 28, false, W / 2,
                 barY + 60, W - 120);
    }
}

}  // namespace platform
