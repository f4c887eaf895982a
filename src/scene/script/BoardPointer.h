#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"

class Build;

/// Where the pointer goes to handle units on the board, for the headless script and tests.
namespace board_pointer {

/// The unit standing on block `index`, or nullptr.
Build* UnitOnBlock(engine::Scene& scene, int index);
/// A screen point where a press reaches the unit on block `index` (nothing covers it there).
std::optional<engine::Vector2> UnitScreenPoint(engine::Scene& scene, int index);
/// The world point of a drop target: a block index ("3"), "start" or "trash".
std::optional<engine::Vector3> TargetPoint(engine::Scene& scene, std::string_view target);
/// The screen point to release a unit over so that it comes down on `target`. A held unit
/// keeps the depth it was pressed at, so a far target needs a point off its own screen point.
/// `from` is the unit's world position at the press, `press` the screen point pressed.
std::optional<engine::Vector2> DropScreenPoint(engine::Scene& scene, engine::Vector3 from,
                                               engine::Vector2 press, engine::Vector3 target);

}  // namespace board_pointer
