#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class BoxCollider;
class Scene;

/// Contacts between box colliders. After each fixed step (and once in a frame without one) the
/// scene asks for an overlap test: every pair of active colliders whose boxes overlap, where at
/// least one is a trigger and at least one belongs to a Rigidbody, and that did not overlap at
/// the previous test, is a new contact; both sides get OnTriggerEnter (each component of each
/// collider's object, with the other collider), once per pair until they separate. Colliders of
/// one rigid body never touch each other.
class Physics {
public:
    explicit Physics(Scene& scene) : scene_(scene) {}

    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);
    /// Finds new overlaps and tells both sides.
    void FindContacts();
    /// The nearest active collider hit by the ray (triggers included), or nullptr.
    BoxCollider* Raycast(Vector3 origin, Vector3 direction, float* distance = nullptr) const;
    std::size_t ColliderCount() const { return colliders_.size(); }
    /// A rigid body came or went, or an object changed parent: the body each collider belongs
    /// to is looked up again at the next test.
    void BodiesChanged() { ++bodiesVersion_; }

private:
    struct Entry {
        BoxCollider* collider;
        const void* body;
        Vector3 min, max;
        bool trigger;
    };
    Scene& scene_;
    std::vector<BoxCollider*> colliders_;
    std::uint32_t nextId_ = 1;
    std::uint64_t bodiesVersion_ = 1;
    struct SortKey {
        float minX;
        std::uint32_t index;
    };
    std::vector<Entry> unsorted_;
    std::vector<SortKey> keys_;
    std::vector<Entry> entries_;
    std::vector<std::uint64_t> previous_;
    std::vector<std::uint64_t> current_;
    struct NewPair {
        BoxCollider* a;
        BoxCollider* b;
    };
    std::vector<NewPair> fresh_;
};

}  // namespace engine
