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
/// one rigid body never touch each other, nor do colliders whose objects' layers are set to
/// ignore each other: the test then never looks at such a pair.
class Physics {
public:
    explicit Physics(Scene& scene);

    /// Whether colliders on layers a and b (0 to 31, either order) stop meeting (true) or
    /// meet again (false). Every pair of layers meets until told otherwise.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);
    /// Finds new overlaps and tells both sides.
    void FindContacts();
    /// The nearest active collider hit by the ray (triggers included), or nullptr; colliders
    /// for which `skip` answers true are passed through.
    BoxCollider* Raycast(Vector3 origin, Vector3 direction, float* distance = nullptr,
                         bool (*skip)(const BoxCollider&) = nullptr) const;
    std::size_t ColliderCount() const { return colliders_.size(); }
    /// A rigid body came or went, or an object changed parent: the body each collider belongs
    /// to is looked up again at the next test.
    void BodiesChanged() { ++bodiesVersion_; }

private:
    struct Entry {
        BoxCollider* collider;
        const void* body;
        Vector3 min, max;
        std::uint32_t id;
        // The bit of the collider's layer, and the layers it meets.
        std::uint32_t layerBit, meets;
        bool trigger;
        // The box came from its kept box, unchanged since the last test, and is a proper box
        // (no side inside out or undefined): at the same place in the list it has not moved.
        bool steady;
    };
    /// A collider's world box as last worked out, good while its transform keeps its world
    /// matrix unchanged and the box's own centre and size stay.
    struct KeptBox {
        Vector3 center, size;
        Vector3 min, max;
        std::uint32_t worldChanges = 0;
        bool kept = false;
        bool proper = false;
    };
    /// The world box of colliders_[index]; true when it is the kept box, unchanged and proper.
    bool Bounds(std::size_t index, Vector3& min, Vector3& max);
    /// The pair filter and the overlap across y and z (the caller has checked x).
    static bool Touch(const Entry& a, const Entry& b);
    /// Orders keys_ by the left edges of unsorted_.
    void SortByLeftEdge();
    /// With the same colliders as at the last test, brings the touching pairs up to date by
    /// testing only pairs with a box that moved, and collects the new ones in the sweep's
    /// order; false when the full sweep has to do it.
    bool TestMoved();
    /// Sorts the boxes that did not move this time by their left edges.
    void KeepStillBoxes();
    /// Tests all pairs along the sorted left edges.
    void Sweep();
    Scene& scene_;
    // For each layer, the layers it meets, one bit each.
    std::uint32_t meets_[32];
    std::vector<BoxCollider*> colliders_;
    std::vector<KeptBox> kept_;
    std::uint32_t nextId_ = 1;
    std::uint64_t bodiesVersion_ = 1;
    struct SortKey {
        float minX;
        std::uint32_t index;
    };
    // The active colliders of this test, in the order of colliders_, and of the last one.
    std::vector<Entry> unsorted_;
    std::vector<Entry> now_;
    std::uint64_t sweptBodiesVersion_ = 0;
    std::vector<std::uint32_t> moved_;
    std::vector<std::uint8_t> movedById_;
    std::vector<std::uint8_t> stillTouching_;
    struct IndexPair {
        std::uint32_t a, b;
    };
    std::vector<IndexPair> newPairs_;
    std::vector<std::uint32_t> rank_;
    std::vector<std::uint32_t> involved_;
    struct Span {
        float min, max;
        std::uint32_t index;
    };
    std::vector<Span> spans_;
    // The boxes that did not move, by left edge, good while the same boxes keep moving (or
    // none) with the same colliders, without the few far wider than the rest (kept apart);
    // the widest of them, with room for rounding.
    std::vector<Span> still_;
    std::vector<Span> stillWide_;
    std::vector<std::uint32_t> stillMoved_;
    // The layers the moved boxes meet: only still boxes on those are kept.
    std::uint32_t stillMeets_ = 0;
    float stillReach_ = 0;
    bool stillKept_ = false;
    std::vector<std::uint32_t> near_;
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
