#pragma once

#include "platform/engine/Component.h"

namespace engine {

/// The kinds of component the scene keeps apart (colliders and bodies for the physics, rect
/// transforms for the layout), by the component's concrete type.
struct ComponentKinds {
    bool collider = false;
    bool body = false;
    bool rect = false;
};

/// The kinds of this component, worked out once per concrete type (and thread): a scene
/// registers thousands of components of a few hundred types, and each failed dynamic_cast
/// walks the whole class chain.
const ComponentKinds& KindsOf(const Component& component);

}  // namespace engine
