#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Rigidbody;

/// An axis-aligned box in its object's space (centre and size in local units). Its world box is
/// the bounding box of the transformed local box, so it follows moves, scales and quarter turns
/// exactly. A trigger reports OnTriggerEnter; a solid (non-trigger) box only catches presses.
/// The contact test looks again only at boxes that changed, so the box's own values are set
/// through the setters, which tell it.
class BoxCollider : public Component {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    /// The world-space bounds now, as min and max corners.
    void WorldBounds(Vector3& min, Vector3& max) const;
    /// The rigid body this box belongs to: on its object or the nearest ancestor, or nullptr.
    Rigidbody* attachedRigidbody() const;
    /// A number no other collider of this run has (for pair bookkeeping).
    std::uint32_t id() const { return id_; }

private:
    friend class Physics;
    friend class GameObject;
    /// The half extents of a box of `size` in the world, for the world matrix `world`.
    static Vector3 Extents(const Matrix4& world, Vector3 size);
    /// The box changed: the next contact test looks at it again.
    void Changed();

    Vector3 center_;
    Vector3 size_{1, 1, 1};
    bool isTrigger_ = false;
    std::uint32_t id_ = 0;
    // Where the physics keeps this box (its place in the physics' list), and whether the box
    // waits to be looked at again.
    std::uint32_t slot_ = 0;
    bool stale_ = false;
    // The next collider of the same object (the object holds the first).
    BoxCollider* nextOnObject_ = nullptr;
    // The body found at the last contact test, good while the physics' body version holds.
    const void* body_ = nullptr;
    std::uint64_t bodyVersion_ = 0;
    // The world half extents as last worked out: good while the size stays and the world
    // matrix's turn and scale part has not been worked out anew (a box that only moves).
    Vector3 extents_;
    std::uint32_t extentsLinearChanges_ = 0;
    bool extentsKept_ = false;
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
