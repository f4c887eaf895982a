#pragma once

#include "core/BigNumber.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class CanvasManager;

/// A lap's pay written beside the runner as it crosses the finish ("+12"): it rises a little
/// and fades, then removes itself. Besides the coin pop-up at the HUD's coin icon, it tells
/// which dog earned what.
class LapPayPopup : public engine::Component {
public:
    static constexpr float Seconds = 1.1f;
    static constexpr float RisePixelsPerSecond = 70;
    /// How far above the runner's feet the text starts, screen pixels.
    static constexpr float LiftPixels = 46;
    /// Pop-ups closer than this to each other stack one line apart, screen pixels.
    static constexpr float StackPixels = 40;

    /// Creates the pop-up ("Prefabs/UI/LapPay") on the HUD's canvas over the world point.
    /// Nothing without a camera or a canvas.
    static void Show(CanvasManager& canvas, engine::Vector3 worldPoint, const BigNumber& pay);

    void Update(float dt) override;

private:
    float age_ = 0;
};
