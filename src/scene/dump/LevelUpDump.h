#pragma once

#include <nlohmann/json.hpp>

#include "platform/engine/Scene.h"

/// The progress notices' part of the state dump: "unlockView", "levelUpView" and
/// "congratulation" (each with "open" and what it shows).
void DumpLevelUpWindows(engine::Scene& scene, nlohmann::json& out);
