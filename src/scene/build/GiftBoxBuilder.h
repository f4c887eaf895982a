#pragma once

#include "platform/engine/Resources.h"

namespace scene_parts {

/// The gift-box templates "Prefabs/box" (a pending reward box) and "Prefabs/box_normal" (an
/// air drop on its parachute), with the sprites they are drawn with.
void RegisterGiftBoxTemplates(engine::Resources& resources);

}  // namespace scene_parts
