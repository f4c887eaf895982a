#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class BoxCollider;
class GameObject;
class Scene;

/// Contacts between box colliders. After each fixed step (and once in a frame without one) the
/// scene asks for an overlap test: every pair of active colliders whose boxes overlap, where at
/// least one is a trigger and at least one belongs to a Rigidbody, and that did not overlap at
/// the previous test, is a new contact; both sides get OnTriggerEnter (each component of each
/// collider's object, with the other collider), once per pair until they separate. Colliders of
/// one rigid body never touch each other, nor do colliders whose objects' layers are set to
/// ignore each other: the test then never looks at such a pair.
///
/// A test looks again only at the colliders that changed since the last one (moved, resized,
/// made a trigger or not, turned on or off, put on another layer: the objects and colliders
/// tell it), and tests those against the colliders on the layers they meet; every other pair
/// touches as it did. New contacts are told in the order a sweep over every box along x would
/// find them: by the left edge of the box that starts first, then by that of the other.
class Physics {
public:
    explicit Physics(Scene& scene);

    /// Whether colliders on layers a and b (0 to 31, either order) stop meeting (true) or
    /// meet again (false). Every pair of layers meets until told otherwise.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);
    /// The object's colliders changed in a way the test reads: the next test looks at them.
    void Stale(GameObject& object);
    /// Finds new overlaps and tells both sides.
    void FindContacts();
    /// The nearest active collider hit by the ray (triggers included), or nullptr; colliders
    /// for which `skip` answers true are passed through.
    BoxCollider* Raycast(Vector3 origin, Vector3 direction, float* distance = nullptr,
                         bool (*skip)(const BoxCollider&) = nullptr) const;
    std::size_t ColliderCount() const { return entries_.size(); }
    /// A rigid body came or went, or an object changed parent: the body each collider belongs
    /// to is looked up again at the next test.
    void BodiesChanged() { ++bodiesVersion_; }
    /// How many times the tests so far have worked a collider's state and box out again, for
    /// tests and benchmarks that check a test looks only at what changed.
    std::uint64_t ColliderReads() const { return reads_; }

private:
    /// One collider as the last test saw it.
    struct Entry {
        BoxCollider* collider;
        const void* body;
        Vector3 min, max;
        std::uint32_t id;
        // The bit of the collider's layer, and the layers it meets.
        std::uint32_t layerBit, meets;
        // The pairs with this collider that touched at the last test.
        std::uint32_t touching;
        bool active;
        bool trigger;
        // No side of the box is inside out or undefined.
        bool proper;
    };
    /// Works entries_[slot] out again from its collider; true when its world matrix cannot be
    /// kept, so that nothing tells when it moves and every test has to look at it.
    bool Refresh(std::size_t slot);
    /// Whether the test must look at the pairs of a collider that was `before` and is `now`.
    static bool Differs(const Entry& before, const Entry& now);
    /// The pair filter and the overlap across y and z (the caller has checked x).
    static bool Touch(const Entry& a, const Entry& b);
    /// Looks at every collider again and sweeps all pairs: after colliders came or went, a
    /// body changed or the layer rules did.
    void TestAll();
    /// Brings the touching pairs up to date by testing only pairs with a changed collider.
    void TestChanged();
    /// Tests all pairs of active colliders along the sorted left edges.
    void Sweep();
    /// Orders keys_ by the left edges of the active colliders, taken in the order they came.
    void SortByLeftEdge();
    /// Hands newPairs_ to fresh_ in the sweep's order.
    void OrderNewPairs();
    void AddToLayer(std::uint32_t layerBit, std::uint32_t slot);
    void RemoveFromLayer(std::uint32_t layerBit, std::uint32_t slot);
    /// Counts each collider's touching pairs in previous_ afresh.
    void CountTouching();

    Scene& scene_;
    // For each layer, the layers it meets, one bit each.
    std::uint32_t meets_[32];
    // Every collider, in the order they came (a collider's slot is its place here).
    std::vector<Entry> entries_;
    // The slot of each collider id still here.
    std::vector<std::uint32_t> slotById_;
    std::uint32_t nextId_ = 1;
    std::uint64_t bodiesVersion_ = 1;
    std::uint64_t testedBodiesVersion_ = 0;
    // Colliders came or went since the last test.
    bool structureChanged_ = true;
    std::uint64_t reads_ = 0;
    // The colliders the next test looks at again.
    std::vector<BoxCollider*> stale_;
    // The active colliders on each layer (by slot, in no order), and the layers that have one.
    std::vector<std::uint32_t> layers_[32];
    std::uint32_t occupiedLayers_ = 0;
    // Active colliders whose box is inside out or undefined: while there are any, the full
    // sweep decides, which has its own way with them.
    std::size_t improper_ = 0;
    // The colliders whose state or box changed at this test, and for each slot its place in
    // that list plus one (0: unchanged).
    std::vector<std::uint32_t> changed_;
    std::vector<std::uint32_t> changedOrder_;
    std::vector<std::uint8_t> stillTouching_;
    struct IndexPair {
        std::uint32_t a, b;
    };
    std::vector<IndexPair> newPairs_;
    std::vector<std::uint32_t> rank_;
    std::vector<std::uint32_t> involved_;
    struct SortKey {
        float minX;
        std::uint32_t slot;
    };
    std::vector<SortKey> keys_;
    // The pairs that touched at the last test (both ids in one key), sorted.
    std::vector<std::uint64_t> previous_;
    std::vector<std::uint64_t> current_;
    struct NewPair {
        BoxCollider* a;
        BoxCollider* b;
    };
    std::vector<NewPair> fresh_;
};

}  // namespace engine
