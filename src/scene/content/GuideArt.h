#pragma once

#include <vector>

#include <cstddef>  // Image.h uses size_t without including it.

#include "platform/engine/Image.h"
#include "scene/content/ContentLibrary.h"

namespace content {

/// The coach who walks a new player through the park: a beagle in a red cap with a whistle,
/// waving (square, CoachSpriteSize).
inline constexpr int CoachSpriteSize = 320;
/// The pointing hand of the tutorial and of the idle hint; its fingertip is at the top middle
/// (square, HandSpriteSize).
inline constexpr int HandSpriteSize = 128;

engine::Image DrawGuideCoach();
engine::Image DrawGuideHand();
/// The ring a tap of the hand leaves (square, HandSpriteSize).
engine::Image DrawGuideTapRing();

/// Registers "Sprites/Guide/Coach", "Sprites/Guide/Hand" and "Sprites/Guide/Tap".
void AddGuideSprites(std::vector<SpriteRecipe>& out);

}  // namespace content
