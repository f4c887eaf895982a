#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Rigidbody;

/// An axis-aligned box in its object's space (centre and size in local units). Its world box is
/// the bounding box of the transformed local box, so it follows moves, scales and quarter turns
/// exactly. A trigger reports OnTriggerEnter; a solid (non-trigger) box only catches presses.
class BoxCollider : public Component {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};
    bool isTrigger = false;

    /// The world-space bounds now, as min and max corners.
    void WorldBounds(Vector3& min, Vector3& max) const;
    /// The rigid body this box belongs to: on its object or the nearest ancestor, or nullptr.
    Rigidbody* attachedRigidbody() const;
    /// A number no other collider of this run has (for pair bookkeeping).
    std::uint32_t id() const { return id_; }

private:
    friend class Physics;
    std::uint32_t id_ = 0;
    // The body found at the last contact test, good while the physics' body version holds.
    const void* body_ = nullptr;
    std::uint64_t bodyVersion_ = 0;
};

/// A body that makes its colliders take part in contacts. The engine does no dynamics: the game
/// moves bodies itself. `sleeping` is the game's own flag (asleep until picked up, and so on),
/// read by the game's contact handlers; contacts are found whether a body sleeps or not.
class Rigidbody : public Component {
public:
    bool isKinematic = true;
    bool IsSleeping() const { return sleeping_; }
    void Sleep() { sleeping_ = true; }
    void WakeUp() { sleeping_ = false; }

private:
    bool sleeping_ = false;
};

}  // namespace engine
