#pragma once

// What every window's look test checks once the window is drawn.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/ConfigFileMgr.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "support/OffscreenTarget.h"

namespace testing_support {

/// Below this a text shrunk to fit is too small to read on a phone (pixels of the 720 × 1280
/// canvas).
constexpr float MinReadableTextSize = 14;

/// The labels of the active objects under `root`, in tree order.
std::vector<engine::Label*> ShownLabels(engine::GameObject& root);

/// A drawn window as a player sees it: its panel lies inside the screen and is drawn (a face,
/// texts and icons make many colours), and every text on it is filled in, translated (no key
/// shows) and drawn at a readable size.
void ExpectWindowReadsWell(engine::GameObject& panel, const std::vector<std::uint32_t>& pixels,
                           const platform::SdlRenderer& renderer);

/// The same for a target of width × height pixels that the renderer fitted the canvas into (a
/// landscape window shows the portrait game in a column).
void ExpectWindowReadsWell(engine::GameObject& panel, const std::vector<std::uint32_t>& pixels,
                           const platform::SdlRenderer& renderer, int width, int height);

/// A canvas rectangle in the target's pixels, through the renderer's fit.
engine::Rect TargetRect(const platform::SdlRenderer& renderer, const engine::Rect& canvasRect);

}  // namespace testing_support
