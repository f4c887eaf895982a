#pragma once

#include <nlohmann/json.hpp>

#include "platform/engine/Scene.h"

/// The state of a running main scene as one JSON object, the way the headless mode prints it:
/// balances as {number, units, text}, level and experience, boosts, the box queue, the HUD's
/// window flags and open windows, key labels as shown, the blocks and the runners.
nlohmann::json DumpMainScene(engine::Scene& scene);
