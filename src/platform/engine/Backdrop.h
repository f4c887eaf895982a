#pragma once

namespace engine {

class GameObject;

/// True for an object whose image catches presses over the whole of its parent, as a window's
/// shade does: whatever lies under it is out of the player's reach until it goes.
bool IsBackdrop(const GameObject& object);

}  // namespace engine
