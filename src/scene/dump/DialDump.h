#pragma once

#include <nlohmann/json.hpp>

#include "platform/engine/Scene.h"

/// The lucky wheel's part of the state dump: "dialView" in `windows` while it is open, and
/// "dial" in `out`: ad spins left (shown and stored), the refill timer, whether it turns, the
/// sector labels, the spin waiting to be paid, the last prize and the gains of the visit.
void DumpDial(engine::Scene& scene, nlohmann::json& out, nlohmann::json& windows);
