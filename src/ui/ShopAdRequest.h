#pragma once

#include <functional>

#include "platform/services/IAdsWrapper.h"

class CanvasManager;

/// The shop's way to a rewarded video until the shared request with its loading pause comes:
/// with no ads wrapper or no video ready the HUD warns "NetWordBroken" and false is returned;
/// otherwise the video is shown with the ad-in-front flag set, and `done` gets how it ended
/// (the flag is cleared first; a failed video also warns). `canvas` may be null.
bool RequestShopRewardedAd(CanvasManager* canvas, std::function<void(platform::AdOutcome)> done);
