#pragma once

#include <optional>

#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"

class Box;

/// Where the pointer goes to tap the gift box on a block, for the headless script and tests.
namespace box_pointer {

/// The gift box standing on block `index` (not yet gone), or nullptr.
Box* BoxOnBlock(engine::Scene& scene, int index);
/// A screen point where a press reaches the box on block `index`, or nothing.
std::optional<engine::Vector2> BoxScreenPoint(engine::Scene& scene, int index);

}  // namespace box_pointer
