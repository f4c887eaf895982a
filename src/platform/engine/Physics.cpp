/*
 * Finds which box colliders overlap, tells the components of both objects about each pair that has
 * just begun to touch, and casts rays against the boxes. Changes only mark colliders as stale;
 * FindContacts then reads them into a flat array of entries, either all of them followed by a
 * left-to-right sweep, or just the stale ones. Both ways leave previous_ as the sorted list of
 * touching pairs and hand over new pairs in the same order. Slots shift when a collider is
 * removed, so pairs are stored by id and resolved through slotById_.
 */
#include "platform/engine/Physics.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {

constexpr std::uint32_t NoSlot = ~0u;

// The smaller id goes in the high half, so a pair has one key whichever way round it is given: (7,
// 3) and (3, 7) both become 3 << 32 | 7. Readers split it with key >> 32 and key & 0xffffffff.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) {
        std::swap(a, b);
    }
    return (std::uint64_t(a) << 32) | b;
}

}  // namespace

Physics::Physics(Scene& scene) : scene_(scene) {
    // With all bits set, every layer meets every layer until IgnoreLayerCollision clears a bit.
    for (std::uint32_t& meets : meets_) {
        meets = ~0u;
    }
}

// Sets the rule in both directions, because Touch looks only at the first box's mask and either
// box of a pair may come first. Layers wrap to 0..31, so 33 means layer 1.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    a &= 31;
    b &= 31;
    if (ignore) {
        meets_[a] &= ~(1u << b);
        meets_[b] &= ~(1u << a);
    } else {
        meets_[a] |= 1u << b;
        meets_[b] |= 1u << a;
    }
    // The next test sweeps everything afresh with the new rule.
    BodiesChanged();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) const {
    return (meets_[a & 31] & (1u << (b & 31))) == 0;
}

void Physics::Add(BoxCollider& collider) {
    collider.id_ = nextId_++;
    collider.slot_ = std::uint32_t(entries_.size());
    Entry entry{};
    entry.collider = &collider;
    entry.id = collider.id_;
    entries_.push_back(entry);
    // nextId_ is already past the new id, so the table now has a cell for it.
    slotById_.resize(nextId_, NoSlot);
    slotById_[collider.id_] = collider.slot_;
    GameObject& owner = collider.gameObject();
    collider.nextOnObject_ = owner.colliders_;
    owner.colliders_ = &collider;
    structureChanged_ = true;
}

// Takes the collider out of the array, the id table, the stale list and its object's chain. A
// collider that is not in the array, such as one removed before, is recognised by its slot holding
// something else, and nothing happens.
void Physics::Remove(BoxCollider& collider) {
    const std::uint32_t slot = collider.slot_;
    if (slot >= entries_.size() || entries_[slot].collider != &collider) {
        return;
    }
    entries_.erase(entries_.begin() + std::ptrdiff_t(slot));
    // Erasing keeps the order of the rest, but each later entry moves down by one: removing slot 2
    // of 5 turns slots 3 and 4 into 2 and 3, and both directions of the mapping must follow.
    for (std::size_t i = slot; i < entries_.size(); ++i) {
        entries_[i].collider->slot_ = std::uint32_t(i);
        slotById_[entries_[i].id] = std::uint32_t(i);
    }
    slotById_[collider.id_] = NoSlot;
    // stale_ holds plain pointers, so one left behind would be followed by the next test.
    if (collider.stale_) {
        std::erase(stale_, &collider);
        collider.stale_ = false;
    }
    GameObject& owner = collider.gameObject();
    // Walking the links rather than the colliders lets the head of the chain be unlinked in the
    // same way as one in the middle.
    for (BoxCollider** link = &owner.colliders_; *link; link = &(*link)->nextOnObject_) {
        if (*link == &collider) {
            *link = collider.nextOnObject_;
            break;
        }
    }
    collider.nextOnObject_ = nullptr;
    // Forces a full test, which rebuilds previous_. Until then it may hold pairs with the removed
    // id, whose slot is now NoSlot, and TestChanged would index entries_ with it.
    structureChanged_ = true;
}

// The flag on each collider keeps it in stale_ at most once, however many changes are reported
// between two tests.
void Physics::Stale(GameObject& object) {
    for (BoxCollider* c = object.colliders_; c; c = c->nextOnObject_) {
        if (!c->stale_) {
            c->stale_ = true;
            stale_.push_back(c);
        }
    }
}

// Brings one entry up to date and returns whether the collider must be read again at the next test
// even if no change is reported, which is so when its transform cannot keep the world matrix. An
// inactive entry keeps its old box and masks, so check active before using them.
bool Physics::Refresh(std::size_t slot) {
    ++reads_;
    Entry& e = entries_[slot];
    BoxCollider& c = *e.collider;
    const GameObject& owner = *c.owner_;
    e.active = c.enabled_ && c.awoken_ && owner.activeInHierarchy();
    // An inactive box is worked out when it turns on again, which the object tells.
    if (!e.active) {
        return false;
    }
    // The body found for the collider is reused until bodiesVersion_ moves on.
    if (c.bodyVersion_ != bodiesVersion_) {
        c.body_ = c.attachedRigidbody();
        c.bodyVersion_ = bodiesVersion_;
    }
    e.body = c.body_;
    e.layerBit = 1u << owner.layer();
    e.meets = meets_[owner.layer()];
    e.trigger = c.isTrigger_;
    // Reading the matrix keeps it when it can be kept at all; from then on the transform tells
    // when it changes.
    const Transform& t = owner.transform();
    const Matrix4 world = t.localToWorldMatrix();
    const bool kept = t.worldKept();
    // A box that only moved keeps its extents: they come from the matrix's turn and scale part.
    Vector3 extents;
    // The stored extents count only if they came from a kept matrix, the matrix is kept now, and
    // the transform's linear change counter has not moved since.
    if (kept && c.extentsKept_ && c.extentsLinearChanges_ == t.linearChanges()) {
        extents = c.extents_;
    } else {
        extents = BoxCollider::Extents(world, c.size_);
        c.extents_ = extents;
        c.extentsKept_ = kept;
        c.extentsLinearChanges_ = t.linearChanges();
    }
    const Vector3 centre = world.MultiplyPoint(c.center_);
    e.min = centre - extents;
    e.max = centre + extents;
    // False when min exceeds max on some axis or a bound is NaN. TestChanged falls back to the
    // sweep while any active box is like this, since its own x test could then give a different
    // answer from the sweep's.
    e.proper = e.min.x <= e.max.x && e.min.y <= e.max.y && e.min.z <= e.max.z;
    return !kept;
}

bool Physics::Differs(const Entry& before, const Entry& now) {
    if (before.active != now.active) {
        return true;
    }
    // What an inactive collider holds matters to no pair.
    if (!now.active) {
        return false;
    }
    return before.min != now.min || before.max != now.max || before.body != now.body ||
           before.layerBit != now.layerBit || before.meets != now.meets ||
           before.trigger != now.trigger || before.proper != now.proper;
}

// Applies every condition for contact except overlap in x, which the callers check first. The
// layers must meet, at least one box must be a trigger, at least one must have a body, and the two
// may not share a body. Edges that just meet count as touching: a.max.y = 2 against b.min.y = 2
// passes.
inline bool Physics::Touch(const Entry& a, const Entry& b) {
    if ((a.meets & b.layerBit) == 0) {
        return false;
    }
    if (!a.trigger && !b.trigger) {
        return false;
    }
    if (!a.body && !b.body) {
        return false;
    }
    if (a.body && a.body == b.body) {
        return false;
    }
    return !(a.max.y < b.min.y || b.max.y < a.min.y || a.max.z < b.min.z || b.max.z < a.min.z);
}

void Physics::FindContacts() {
    // TestChanged can return without writing fresh_, and the previous test's pairs would then be
    // reported a second time.
    fresh_.clear();
    if (structureChanged_ || testedBodiesVersion_ != bodiesVersion_) {
        TestAll();
    } else {
        TestChanged();
    }
    // Handlers may move, deactivate or destroy objects; destroyed ones stay in memory until the
    // end of the frame, so both pointers of a pair are still valid here. What they change is
    // looked at by the next test.
    for (const NewPair& pair : fresh_) {
        GameObject& first = pair.a->gameObject();
        GameObject& second = pair.b->gameObject();
        // Goes by index and asks for the size each time, because a handler may add a component and
        // make the vector reallocate, which would invalidate iterators.
        for (std::size_t k = 0; k < first.components().size(); ++k) {
            first.components()[k]->OnTriggerEnter(*pair.b);
        }
        for (std::size_t k = 0; k < second.components().size(); ++k) {
            second.components()[k]->OnTriggerEnter(*pair.a);
        }
    }
}

void Physics::AddToLayer(std::uint32_t layerBit, std::uint32_t slot) {
    // The bit's position is the list's index: layer bit 0x20 belongs to layers_[5].
    layers_[std::countr_zero(layerBit)].push_back(slot);
    occupiedLayers_ |= layerBit;
}

// Fills the gap with the last slot, so the order within a layer's list is not kept. That does no
// harm, as OrderNewPairs sorts the pairs found through these lists.
void Physics::RemoveFromLayer(std::uint32_t layerBit, std::uint32_t slot) {
    std::vector<std::uint32_t>& list = layers_[std::countr_zero(layerBit)];
    auto it = std::find(list.begin(), list.end(), slot);
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
    if (list.empty()) {
        occupiedLayers_ &= ~layerBit;
    }
}

// Rebuilds everything derived from the entries. All colliders are read here, so the stale list
// starts empty and takes back only those that Refresh wants read every time.
void Physics::TestAll() {
    for (BoxCollider* c : stale_) {
        c->stale_ = false;
    }
    stale_.clear();
    for (std::vector<std::uint32_t>& list : layers_) {
        list.clear();
    }
    occupiedLayers_ = 0;
    improper_ = 0;
    for (std::size_t slot = 0; slot < entries_.size(); ++slot) {
        if (Refresh(slot)) {
            BoxCollider* c = entries_[slot].collider;
            c->stale_ = true;
            stale_.push_back(c);
        }
        const Entry& e = entries_[slot];
        if (e.active) {
            AddToLayer(e.layerBit, std::uint32_t(slot));
            improper_ += !e.proper;
        }
    }
    structureChanged_ = false;
    testedBodiesVersion_ = bodiesVersion_;
    Sweep();
}

// Reads the stale colliders again, then tests only those whose entry really changed against the
// occupied layers they meet. It relies on slots and ids being unchanged since the last full test,
// which FindContacts ensures.
void Physics::TestChanged() {
    changed_.clear();
    std::size_t keep = 0;
    for (std::size_t k = 0; k < stale_.size(); ++k) {
        BoxCollider* c = stale_[k];
        const std::uint32_t slot = c->slot_;
        const Entry before = entries_[slot];
        if (Refresh(slot)) {
            // Compacts stale_ in place; keep never passes k, so no unread element is overwritten.
            stale_[keep++] = c;
        } else {
            c->stale_ = false;
        }
        const Entry& now = entries_[slot];
        if (!Differs(before, now)) {
            continue;
        }
        changed_.push_back(slot);
        if (before.active != now.active || before.layerBit != now.layerBit) {
            if (before.active) {
                RemoveFromLayer(before.layerBit, slot);
            }
            if (now.active) {
                AddToLayer(now.layerBit, slot);
            }
        }
        // Takes out the old state and adds the new one, which keeps the count right whether the
        // box was switched on or off or only changed shape.
        improper_ -= std::size_t(before.active && !before.proper);
        improper_ += std::size_t(now.active && !now.proper);
    }
    stale_.resize(keep);
    if (improper_ > 0) {
        Sweep();
        return;
    }
    if (changed_.empty()) {
        return;
    }
    changedOrder_.resize(entries_.size(), 0);
    bool hadPairs = false;
    for (std::size_t k = 0; k < changed_.size(); ++k) {
        // Stores the position plus one, leaving 0 to mean unchanged.
        changedOrder_[changed_[k]] = std::uint32_t(k + 1);
        hadPairs = hadPairs || entries_[changed_[k]].touching > 0;
    }
    // Pairs of two unchanged colliders touch as before or not at all. Each pair with a changed
    // collider is tested once, from the one that comes first among the changed: touching ones
    // are marked in the last list or, when new, collected.
    if (hadPairs) {
        stillTouching_.assign(previous_.size(), 0);
    }
    newPairs_.clear();
    for (std::size_t k = 0; k < changed_.size(); ++k) {
        const std::uint32_t ia = changed_[k];
        const Entry& a = entries_[ia];
        if (!a.active) {
            continue;
        }
        // Visits the set bits from the lowest up; layers & (layers - 1) clears the lowest one, so
        // 1010 becomes 1000.
        for (std::uint32_t layers = a.meets & occupiedLayers_; layers != 0; layers &= layers - 1) {
            for (std::uint32_t ib : layers_[std::countr_zero(layers)]) {
                const std::uint32_t order = changedOrder_[ib];
                // An order of at most k marks a collider that has already had its turn as a. At k
                // = 2, orders 1 and 2 are skipped, and the box's own order is 3.
                if (ib == ia || (order != 0 && order <= k)) {
                    continue;
                }
                const Entry& b = entries_[ib];
                if (a.min.x > b.max.x || b.min.x > a.max.x || !Touch(a, b)) {
                    continue;
                }
                // If either box touches nothing, the pair cannot be in previous_ and the search is
                // spared. A changed box with a.touching > 0 also means hadPairs is true, so
                // stillTouching_ has been sized.
                if (a.touching > 0 && b.touching > 0) {
                    const std::uint64_t key = PairKey(a.id, b.id);
                    auto at = std::lower_bound(previous_.begin(), previous_.end(), key);
                    if (at != previous_.end() && *at == key) {
                        stillTouching_[std::size_t(at - previous_.begin())] = 1;
                        continue;
                    }
                }
                newPairs_.push_back({ia, ib});
            }
        }
    }
    if (hadPairs) {
        std::size_t kept = 0;
        for (std::size_t k = 0; k < previous_.size(); ++k) {
            const std::uint64_t key = previous_[k];
            const std::uint32_t sa = slotById_[key >> 32];
            const std::uint32_t sb = slotById_[key & 0xffffffffu];
            // A pair stays if it was confirmed above or if neither side changed; otherwise both
            // counts drop. Survivors keep their order, so previous_ remains sorted.
            if (stillTouching_[k] || (changedOrder_[sa] == 0 && changedOrder_[sb] == 0)) {
                previous_[kept++] = key;
            } else {
                --entries_[sa].touching;
                --entries_[sb].touching;
            }
        }
        previous_.resize(kept);
    }
    // The resize above fills only new cells with 0, so marks left here would make the next test
    // take unchanged slots for changed ones.
    for (std::uint32_t slot : changed_) {
        changedOrder_[slot] = 0;
    }
    if (newPairs_.empty()) {
        return;
    }
    for (const IndexPair& pair : newPairs_) {
        previous_.push_back(PairKey(entries_[pair.a].id, entries_[pair.b].id));
        ++entries_[pair.a].touching;
        ++entries_[pair.b].touching;
    }
    // The binary searches in both test paths need previous_ sorted.
    std::sort(previous_.begin(), previous_.end());
    OrderNewPairs();
}

void Physics::OrderNewPairs() {
    // Among boxes with different left edges the sweep's order is that of the edges; only
    // equal edges need the sweep's own sort to settle them.
    rank_.resize(entries_.size());
    involved_.clear();
    for (const IndexPair& pair : newPairs_) {
        involved_.push_back(pair.a);
        involved_.push_back(pair.b);
    }
    std::sort(involved_.begin(), involved_.end(), [&](std::uint32_t x, std::uint32_t y) {
        return entries_[x].min.x != entries_[y].min.x ? entries_[x].min.x < entries_[y].min.x
                                                      : x < y;
    });
    involved_.erase(std::unique(involved_.begin(), involved_.end()), involved_.end());
    bool tie = false;
    for (std::size_t k = 0; k + 1 < involved_.size(); ++k) {
        tie = tie || entries_[involved_[k]].min.x == entries_[involved_[k + 1]].min.x;
    }
    // std::sort promises no order for equal keys, so the full sort is repeated to learn where it
    // puts them.
    if (tie) {
        SortByLeftEdge();
        for (std::size_t r = 0; r < keys_.size(); ++r) {
            rank_[keys_[r].slot] = std::uint32_t(r);
        }
    } else {
        for (std::size_t r = 0; r < involved_.size(); ++r) {
            rank_[involved_[r]] = std::uint32_t(r);
        }
    }
    for (IndexPair& pair : newPairs_) {
        if (rank_[pair.b] < rank_[pair.a]) {
            std::swap(pair.a, pair.b);
        }
    }
    std::sort(newPairs_.begin(), newPairs_.end(), [&](const IndexPair& x, const IndexPair& y) {
        return rank_[x.a] != rank_[y.a] ? rank_[x.a] < rank_[y.a] : rank_[x.b] < rank_[y.b];
    });
    for (const IndexPair& pair : newPairs_) {
        fresh_.push_back({entries_[pair.a].collider, entries_[pair.b].collider});
    }
}

void Physics::SortByLeftEdge() {
    // After sorting by the left edge, a box only needs the boxes that start before it ends.
    // The sort moves small keys; it makes the same comparisons and so puts boxes with equal
    // left edges in the same order whatever else the keys carry.
    keys_.clear();
    for (std::size_t slot = 0; slot < entries_.size(); ++slot) {
        if (entries_[slot].active) {
            keys_.push_back({entries_[slot].min.x, std::uint32_t(slot)});
        }
    }
    std::sort(keys_.begin(), keys_.end(),
              [](const SortKey& a, const SortKey& b) { return a.minX < b.minX; });
}

void Physics::Sweep() {
    SortByLeftEdge();
    current_.clear();
    fresh_.clear();
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const Entry& a = entries_[keys_[i].slot];
        // Stops at the first box that starts beyond a's right edge, as all later ones do too. If a
        // spans 0 to 2, boxes starting at 1 and 2 are tested and one at 2.1 ends the loop.
        for (std::size_t j = i + 1; j < keys_.size() && keys_[j].minX <= a.max.x; ++j) {
            const Entry& b = entries_[keys_[j].slot];
            if (!Touch(a, b)) {
                continue;
            }
            std::uint64_t key = PairKey(a.id, b.id);
            current_.push_back(key);
            if (!std::binary_search(previous_.begin(), previous_.end(), key)) {
                fresh_.push_back({a.collider, b.collider});
            }
        }
    }
    std::sort(current_.begin(), current_.end());
    // Only now may the lists change places, since the loop above looks up the last test's pairs in
    // previous_.
    previous_.swap(current_);
    CountTouching();
}

void Physics::CountTouching() {
    for (Entry& e : entries_) {
        e.touching = 0;
    }
    for (std::uint64_t key : previous_) {
        ++entries_[slotById_[key >> 32]].touching;
        ++entries_[slotById_[key & 0xffffffffu]].touching;
    }
}

// Returns the active collider the ray enters first, or nullptr, leaving distance untouched on a
// miss. Bounds are asked of each collider rather than taken from its entry, which may be out of
// date between tests. The distance is in multiples of direction's length.
BoxCollider* Physics::Raycast(Vector3 origin, Vector3 direction, float* distance,
                              bool (*skip)(const BoxCollider&)) const {
    BoxCollider* best = nullptr;
    float bestT = 1e30f;
    for (const Entry& entry : entries_) {
        BoxCollider* c = entry.collider;
        if (!c->isActiveAndEnabled() || (skip && skip(*c))) {
            continue;
        }
        Vector3 min, max;
        c->WorldBounds(min, max);
        // Slab test against the world box.
        float tNear = 0, tFar = 1e30f;
        const float o[3] = {origin.x, origin.y, origin.z};
        const float d[3] = {direction.x, direction.y, direction.z};
        const float lo[3] = {min.x, min.y, min.z};
        const float hi[3] = {max.x, max.y, max.z};
        bool hit = true;
        for (int axis = 0; axis < 3 && hit; ++axis) {
            // A ray parallel to this pair of faces never crosses them, so it hits only if it
            // starts between them; dividing by the tiny component is avoided.
            if (std::fabs(d[axis]) < 1e-12f) {
                hit = o[axis] >= lo[axis] && o[axis] <= hi[axis];
                continue;
            }
            float t1 = (lo[axis] - o[axis]) / d[axis];
            float t2 = (hi[axis] - o[axis]) / d[axis];
            if (t1 > t2) {
                std::swap(t1, t2);
            }
            // tNear starts at 0, so a ray starting inside a box hits at 0 and a box behind it is
            // missed: from 0 along +z, a box from -5 to -3 gives tFar = -3, below tNear.
            tNear = std::max(tNear, t1);
            tFar = std::min(tFar, t2);
            hit = tNear <= tFar;
        }
        // The strict comparison lets the collider in the lower slot win when two are equally near.
        if (hit && tNear < bestT) {
            bestT = tNear;
            best = c;
        }
    }
    if (best && distance) {
        *distance = bestT;
    }
    return best;
}

}  // namespace engine
