#pragma once

#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"

namespace platform::stand_in {

/// The desktop stand-ins' dialogs draw themselves with the engine's UI, knowing nothing of the
/// game's look. Positions and sizes are canvas pixels (y up), relative to the parent's centre.

/// A coloured box.
engine::GameObject& Box(engine::Scene& scene, engine::GameObject& parent, std::string name,
                        engine::Vector2 position, engine::Vector2 size, engine::Color color);
/// A one-line (best-fit) text.
engine::Label& Caption(engine::Scene& scene, engine::GameObject& parent, std::string name,
                       engine::Vector2 position, engine::Vector2 size, std::string_view text,
                       int fontSize, engine::Color color);
/// A root on a canvas of its own at `sortingOrder`, with a shade over the whole screen that
/// takes every press meant for the game below.
engine::GameObject& Overlay(engine::Scene& scene, std::string name, int sortingOrder);

}  // namespace platform::stand_in
