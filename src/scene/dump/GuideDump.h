#pragma once

#include <nlohmann/json.hpp>

#include "platform/engine/Scene.h"

/// The tutorial's part of the state dump ("tutorial"): whether it runs, the stage and the panel
/// on screen, its keys, and the board hand.
nlohmann::json DumpTutorial(engine::Scene& scene);
