#include "platform/engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"

namespace engine {

Physics::Physics(Scene& scene) : scene_(scene) {
    for (std::uint32_t& meets : meets_) {
        meets = ~0u;
    }
}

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
    colliders_.push_back(&collider);
    kept_.push_back({});
}

void Physics::Remove(BoxCollider& collider) {
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (colliders_[i] == &collider) {
            colliders_.erase(colliders_.begin() + std::ptrdiff_t(i));
            kept_.erase(kept_.begin() + std::ptrdiff_t(i));
            --i;
        }
    }
}

bool Physics::Bounds(std::size_t index, Vector3& min, Vector3& max) {
    const BoxCollider& c = *colliders_[index];
    KeptBox& box = kept_[index];
    const Transform& t = c.transform();
    if (box.kept && t.worldKept() && t.worldChanges() == box.worldChanges &&
        box.center == c.center && box.size == c.size) {
        min = box.min;
        max = box.max;
        return box.proper;
    }
    c.WorldBounds(min, max);
    // Reading the bounds keeps the world matrix when it can be kept at all.
    box.kept = t.worldKept();
    box.worldChanges = t.worldChanges();
    box.center = c.center;
    box.size = c.size;
    box.min = min;
    box.max = max;
    box.proper = min.x <= max.x && min.y <= max.y && min.z <= max.z;
    return false;
}

namespace {

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) {
        std::swap(a, b);
    }
    return (std::uint64_t(a) << 32) | b;
}

}  // namespace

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
    // The last test's colliders go to now_ for comparing; this test's are built in unsorted_.
    now_.swap(unsorted_);
    unsorted_.resize(colliders_.size());
    std::size_t count = 0;
    bool same = sweptBodiesVersion_ == bodiesVersion_;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        BoxCollider* c = colliders_[i];
        const GameObject* owner = c->owner_;
        if (!(c->enabled_ && c->awoken_ && owner->activeInHierarchy())) {
            continue;
        }
        if (c->bodyVersion_ != bodiesVersion_) {
            c->body_ = c->attachedRigidbody();
            c->bodyVersion_ = bodiesVersion_;
        }
        Entry& e = unsorted_[count];
        e.collider = c;
        e.body = c->body_;
        e.id = c->id();
        e.layerBit = 1u << owner->layer();
        e.meets = meets_[owner->layer()];
        e.trigger = c->isTrigger;
        e.steady = Bounds(i, e.min, e.max);
        if (same) {
            same = count < now_.size() && now_[count].collider == c && now_[count].id == e.id &&
                   now_[count].trigger == e.trigger && now_[count].body == e.body &&
                   now_[count].layerBit == e.layerBit;
        }
        ++count;
    }
    unsorted_.resize(count);
    fresh_.clear();
    if (!same || unsorted_.size() != now_.size() || !TestMoved()) {
        sweptBodiesVersion_ = bodiesVersion_;
        Sweep();
    }
    // Handlers may move, deactivate or destroy objects; destroyed ones stay in memory until the
    // end of the frame, so both pointers of a pair are still valid here.
    for (const NewPair& pair : fresh_) {
        GameObject& first = pair.a->gameObject();
        GameObject& second = pair.b->gameObject();
        for (std::size_t k = 0; k < first.components().size(); ++k) {
            first.components()[k]->OnTriggerEnter(*pair.b);
        }
        for (std::size_t k = 0; k < second.components().size(); ++k) {
            second.components()[k]->OnTriggerEnter(*pair.a);
        }
    }
}

void Physics::SortByLeftEdge() {
    // After sorting by the left edge, a box only needs the boxes that start before it ends.
    // The sort moves small keys; it makes the same comparisons and so puts boxes with equal
    // left edges in the same order as sorting the entries themselves would.
    keys_.clear();
    for (std::size_t i = 0; i < unsorted_.size(); ++i) {
        keys_.push_back({unsorted_[i].min.x, std::uint32_t(i)});
    }
    std::sort(keys_.begin(), keys_.end(),
              [](const SortKey& a, const SortKey& b) { return a.minX < b.minX; });
}

bool Physics::TestMoved() {
    moved_.clear();
    for (std::size_t i = 0; i < unsorted_.size(); ++i) {
        const Entry& e = unsorted_[i];
        // The same collider stands at this place as at the last test (FindContacts checked),
        // so a box served from its kept box is where it was then.
        if (e.steady) {
            continue;
        }
        // An inside-out or undefined box is left to the full sweep, which has its own way
        // with it.
        if (!(e.min.x <= e.max.x && e.min.y <= e.max.y && e.min.z <= e.max.z)) {
            return false;
        }
        const Entry& last = now_[i];
        if (e.min != last.min || e.max != last.max) {
            moved_.push_back(std::uint32_t(i));
        }
    }
    if (moved_.empty()) {
        return true;
    }
    if (movedById_.size() < nextId_) {
        movedById_.resize(nextId_, 0);
    }
    for (std::uint32_t i : moved_) {
        movedById_[unsorted_[i].id] = 1;
    }
    // Pairs of two boxes that stayed touch as before or not at all. Each pair with a moved box
    // is tested once: touching ones are marked in the last list or, when new, collected.
    stillTouching_.assign(previous_.size(), 0);
    newPairs_.clear();
    // The boxes that stay are kept sorted by their left edges while the same boxes move
    // step after step; a moved box then looks only at those that could reach it along x.
    std::uint32_t movedMeets = 0;
    std::uint32_t movedLayers = 0;
    for (std::uint32_t i : moved_) {
        movedMeets |= unsorted_[i].meets;
        movedLayers |= unsorted_[i].layerBit;
    }
    // Moved boxes on layers that never meet each other (the runners) need no pairs among them.
    const bool movedMeetEachOther = (movedMeets & movedLayers) != 0;
    if (!stillKept_ || moved_ != stillMoved_ || movedMeets != stillMeets_) {
        stillMeets_ = movedMeets;
        KeepStillBoxes();
    }
    spans_.clear();
    for (std::uint32_t i : moved_) {
        spans_.push_back({unsorted_[i].min.x, unsorted_[i].max.x, i});
    }
    near_.resize(unsorted_.size());
    for (std::size_t p = 0; p < spans_.size(); ++p) {
        const std::uint32_t i = spans_[p].index;
        const Entry& a = unsorted_[i];
        const float left = a.min.x;
        const float right = a.max.x;
        // Generous for rounding: a box left of this starts too far left to reach the moved one.
        const float from = left - stillReach_ - std::fabs(left) * 1e-5f - 1e-5f;
        std::size_t nearCount = 0;
        auto it = std::lower_bound(still_.begin(), still_.end(), from,
                                   [](const Span& span, float x) { return span.min < x; });
        for (; it != still_.end() && it->min <= right; ++it) {
            near_[nearCount] = it->index;
            nearCount += std::size_t(it->max >= left);
        }
        for (const Span& wide : stillWide_) {
            near_[nearCount] = wide.index;
            nearCount += std::size_t((wide.max >= left) & (right >= wide.min));
        }
        // The other moved boxes, each pair once, gathered without a branch per box.
        for (std::size_t q = p + 1; movedMeetEachOther && q < spans_.size(); ++q) {
            near_[nearCount] = spans_[q].index;
            nearCount += std::size_t((spans_[q].max >= left) & (right >= spans_[q].min));
        }
        for (std::size_t k = 0; k < nearCount; ++k) {
            const std::size_t j = near_[k];
            const Entry& b = unsorted_[j];
            if (!Touch(a, b)) {
                continue;
            }
            std::uint64_t key = PairKey(a.id, b.id);
            auto at = std::lower_bound(previous_.begin(), previous_.end(), key);
            if (at != previous_.end() && *at == key) {
                stillTouching_[std::size_t(at - previous_.begin())] = 1;
            } else {
                newPairs_.push_back({i, std::uint32_t(j)});
            }
        }
    }
    std::size_t kept = 0;
    for (std::size_t k = 0; k < previous_.size(); ++k) {
        std::uint64_t key = previous_[k];
        if (stillTouching_[k] || !(movedById_[key >> 32] || movedById_[key & 0xffffffffu])) {
            previous_[kept++] = key;
        }
    }
    previous_.resize(kept);
    for (std::uint32_t i : moved_) {
        movedById_[unsorted_[i].id] = 0;
    }
    if (newPairs_.empty()) {
        return true;
    }
    // New contacts are told in the sweep's order: by the place of the box that starts first
    // along x, then of the other.
    for (const IndexPair& pair : newPairs_) {
        previous_.push_back(PairKey(unsorted_[pair.a].id, unsorted_[pair.b].id));
    }
    std::sort(previous_.begin(), previous_.end());
    // Among boxes with different left edges the sweep's order is that of the edges; only
    // equal edges need the sweep's own sort to settle them.
    rank_.resize(unsorted_.size());
    involved_.clear();
    for (const IndexPair& pair : newPairs_) {
        involved_.push_back(pair.a);
        involved_.push_back(pair.b);
    }
    std::sort(involved_.begin(), involved_.end(), [&](std::uint32_t x, std::uint32_t y) {
        return unsorted_[x].min.x != unsorted_[y].min.x ? unsorted_[x].min.x < unsorted_[y].min.x
                                                        : x < y;
    });
    involved_.erase(std::unique(involved_.begin(), involved_.end()), involved_.end());
    bool tie = false;
    for (std::size_t k = 0; k + 1 < involved_.size(); ++k) {
        tie = tie || unsorted_[involved_[k]].min.x == unsorted_[involved_[k + 1]].min.x;
    }
    if (tie) {
        SortByLeftEdge();
        for (std::size_t r = 0; r < keys_.size(); ++r) {
            rank_[keys_[r].index] = std::uint32_t(r);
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
        fresh_.push_back({unsorted_[pair.a].collider, unsorted_[pair.b].collider});
    }
    return true;
}

void Physics::KeepStillBoxes() {
    still_.clear();
    stillWide_.clear();
    stillReach_ = 0;
    float widths = 0;
    for (std::size_t k = 0; k < unsorted_.size(); ++k) {
        const Entry& e = unsorted_[k];
        // A box on a layer no moved box meets cannot start a contact this time.
        if (!movedById_[e.id] && (e.layerBit & stillMeets_) != 0) {
            still_.push_back({e.min.x, e.max.x, std::uint32_t(k)});
            widths += e.max.x - e.min.x;
        }
    }
    // One wide box (the ground, a finish line across the track) would make every moved box
    // look back over all the others along x: the few much wider than the rest are tested
    // against each moved box on their own, and the reach counts only the narrow ones.
    const float wideFrom = still_.empty() ? 0 : 4 * widths / float(still_.size());
    std::size_t narrow = 0;
    for (const Span& span : still_) {
        const float width = span.max - span.min;
        if (width > wideFrom) {
            stillWide_.push_back(span);
        } else {
            still_[narrow++] = span;
            stillReach_ = std::max(stillReach_, width);
        }
    }
    still_.resize(narrow);
    stillReach_ *= 1.01f;
    std::sort(still_.begin(), still_.end(),
              [](const Span& a, const Span& b) { return a.min < b.min; });
    stillMoved_ = moved_;
    stillKept_ = true;
}

void Physics::Sweep() {
    stillKept_ = false;
    SortByLeftEdge();
    entries_.clear();
    for (const SortKey& key : keys_) {
        entries_.push_back(unsorted_[key.index]);
    }
    current_.clear();
    fresh_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        for (std::size_t j = i + 1; j < entries_.size() && entries_[j].min.x <= a.max.x; ++j) {
            const Entry& b = entries_[j];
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
    // Mostly the same pairs touch as at the last test; then the sorted list stands as it is.
    if (!fresh_.empty() || current_.size() != previous_.size()) {
        std::sort(current_.begin(), current_.end());
        previous_.swap(current_);
    }
}

BoxCollider* Physics::Raycast(Vector3 origin, Vector3 direction, float* distance,
                              bool (*skip)(const BoxCollider&)) const {
    BoxCollider* best = nullptr;
    float bestT = 1e30f;
    for (BoxCollider* c : colliders_) {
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
            if (std::fabs(d[axis]) < 1e-12f) {
                hit = o[axis] >= lo[axis] && o[axis] <= hi[axis];
                continue;
            }
            float t1 = (lo[axis] - o[axis]) / d[axis];
            float t2 = (hi[axis] - o[axis]) / d[axis];
            if (t1 > t2) {
                std::swap(t1, t2);
            }
            tNear = std::max(tNear, t1);
            tFar = std::min(tFar, t2);
            hit = tNear <= tFar;
        }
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
