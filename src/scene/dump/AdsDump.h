#pragma once

#include <nlohmann/json.hpp>

#include "platform/engine/Scene.h"

/// The rewarded-video part of the state dump: whether a video is showing (and from which
/// source), whether one is ready, the ad-in-front flag, the balloon and its reward page.
nlohmann::json DumpAds(engine::Scene& scene);
