#include "platform/engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"

namespace engine {

void Physics::Add(BoxCollider& collider) {
    collider.id_ = nextId_++;
    colliders_.push_back(&collider);
}

void Physics::Remove(BoxCollider& collider) {
    std::erase(colliders_, &collider);
}

namespace {

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) {
        std::swap(a, b);
    }
    return (std::uint64_t(a) << 32) | b;
}

}  // namespace

void Physics::FindContacts() {
    unsorted_.clear();
    for (BoxCollider* c : colliders_) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (c->bodyVersion_ != bodiesVersion_) {
            c->body_ = c->attachedRigidbody();
            c->bodyVersion_ = bodiesVersion_;
        }
        Entry e{c, c->body_, {}, {}, c->isTrigger};
        c->WorldBounds(e.min, e.max);
        unsorted_.push_back(e);
    }
    // Sweep along x: after sorting by the left edge, a box only needs the boxes that start
    // before it ends. The sort moves small keys and then the entries; it makes the same
    // comparisons and so puts boxes with equal left edges in the same order as sorting the
    // entries themselves would.
    keys_.clear();
    for (std::size_t i = 0; i < unsorted_.size(); ++i) {
        keys_.push_back({unsorted_[i].min.x, std::uint32_t(i)});
    }
    std::sort(keys_.begin(), keys_.end(),
              [](const SortKey& a, const SortKey& b) { return a.minX < b.minX; });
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
            if (!a.trigger && !b.trigger) {
                continue;
            }
            if (!a.body && !b.body) {
                continue;
            }
            if (a.body && a.body == b.body) {
                continue;
            }
            if (a.max.y < b.min.y || b.max.y < a.min.y || a.max.z < b.min.z || b.max.z < a.min.z) {
                continue;
            }
            std::uint64_t key = PairKey(a.collider->id(), b.collider->id());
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

BoxCollider* Physics::Raycast(Vector3 origin, Vector3 direction, float* distance) const {
    BoxCollider* best = nullptr;
    float bestT = 1e30f;
    for (BoxCollider* c : colliders_) {
        if (!c->isActiveAndEnabled()) {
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
