#pragma once

#include <nlohmann/json.hpp>

#include "platform/engine/Scene.h"

/// The reward windows' part of the state dump: adds the open ones to `windows` and their state
/// ("speedUp", "exchange", "upgrades", "diamondStore") to `out`.
void DumpRewardWindows(engine::Scene& scene, nlohmann::json& out, nlohmann::json& windows);
