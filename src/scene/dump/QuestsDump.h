#pragma once

#include <nlohmann/json.hpp>

#include "platform/engine/Scene.h"

/// The quests' part of the state dump: every task record with its kind, progress, target and
/// whether it is claimable or claimed; the HUD's two new-task markers; the daily gift's mark;
/// and, while the quest window is open, its entries as shown.
nlohmann::json DumpQuests(engine::Scene& scene);
