// The frame step of Scene: one short list of passes, then the deferred destroys, which come
// last because anything processed before them may still expect a destroyed object to be there.
#include <algorithm>
#include <cstdint>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/services/IMainThreadQueue.h"
#include "platform/services/Services.h"

namespace engine {

void Scene::Step(float dt, int frames) {
    if (dt < 0) {
        dt = 0;
    }
    if (dt > Time::maximumDeltaTime) {
        dt = Time::maximumDeltaTime;
    }
    frames = std::max(frames, 1);
    inStep_ = true;
    bool stepped = false;
    for (int frame = 0; frame < frames; ++frame) {
        ++Time::frameCount;
        Time::deltaTime = dt;
        Time::time += dt;
        if (frame == 0) {
            Input::primaryPressedThisFrame = false;
            Input::primaryReleasedThisFrame = false;

            // Platform events, then the pointer: events posted by handlers wait for the next
            // frame.
            pointerWork_.swap(pendingPointer_);
            for (const PointerEvent& event : pointerWork_) {
                events_->Dispatch(event);
            }
            pointerWork_.clear();
        }

        fixedAccumulator_ += dt;
        // The slack keeps 0.02 s frames from losing a step to rounding.
        while (fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime) {
            fixedAccumulator_ -= Time::fixedDeltaTime;
            RunFixedStep();
            stepped = true;
        }
    }
    if (!stepped) {
        physics_->FindContacts();
    }
    const float frameSeconds = frames == 1 ? dt : dt * float(frames);
    Time::deltaTime = frameSeconds;

    RunStarts();
    RunUpdates(frameSeconds);
    RunSequences(false);
    RunLateUpdates(frameSeconds);
    if (platform::Services::Has<platform::IMainThreadQueue>()) {
        platform::Services::Get<platform::IMainThreadQueue>().Drain();
    }
    RunDestroys();
    inStep_ = false;
    // Last of all: whatever the frame did ran in the old scene.
    if (loadPending_) {
        RunSceneLoad();
    }
}

void Scene::RunFixedStep() {
    ++Time::fixedStepCount;
    Time::deltaTime = Time::fixedDeltaTime;
    // Components made during the pass wait for the next one, as they have not started.
    std::size_t count = fixedUpdaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = fixedUpdaters_[i];
        if (c && c->started_ && Live(c)) {
            c->FixedUpdate();
        }
    }
    physics_->FindContacts();
    RunSequences(true);
}

void Scene::RunStarts() {
    // Components made during the pass wait for the next one. Whatever still waits for its
    // Start after this pass (made this frame, or enabled by a Start on a slot already passed)
    // brings startFrom_ back down to its slot.
    const std::size_t count = unstarted_.size();
    std::size_t i = startFrom_;
    startFrom_ = SIZE_MAX;
    for (; i < count; ++i) {
        Component* c = unstarted_[i];
        if (!c || !c->enableCalled_) {
            continue;
        }
        if (c->createdFrame_ < Time::frameCount && Live(c)) {
            c->started_ = true;
            unstarted_[i] = nullptr;
            c->startSlot_ = -1;
            ++holes_;
            c->Start();
        } else {
            startFrom_ = std::min(startFrom_, i);
        }
    }
}

void Scene::RunUpdates(float dt) {
    std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (c && c->started_ && Live(c)) {
            c->Update(dt);
        }
    }
}

void Scene::RunLateUpdates(float dt) {
    std::size_t count = lateUpdaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = lateUpdaters_[i];
        if (c && c->started_ && Live(c)) {
            c->LateUpdate(dt);
        }
    }
}

void Scene::RunSequences(bool fixedStep) {
    // In registry order, skipping components registered after the pass began. A sequence
    // started on a component during the pass adds it to the list; the walk then finds its own
    // place again by registry index (nothing leaves the list before the pass ends).
    const std::int32_t limit = std::int32_t(components_.size());
    for (std::size_t i = 0; i < sequencers_.size();) {
        Component* c = sequencers_[i];
        if (c->registryIndex_ >= limit) {
            break;
        }
        if (c->sequences_.empty() || !c->owner_->activeInHierarchy()) {
            ++i;
            continue;
        }
        std::uint64_t version = sequencersVersion_;
        c->TickSequences(fixedStep);
        if (c->tickDepth_ == 0) {
            c->DropFinishedSequences();
        }
        if (version == sequencersVersion_) {
            ++i;
        } else {
            i = std::size_t(
                std::upper_bound(sequencers_.begin(), sequencers_.end(), c, ByRegistryIndex) -
                sequencers_.begin());
        }
    }
    if (!fixedStep) {
        // Components whose sequences have all ended leave the list until they start another.
        std::erase_if(sequencers_, [](Component* c) {
            if (!c->sequences_.empty()) {
                return false;
            }
            c->inSequencers_ = false;
            return true;
        });
    }
}

bool Scene::GoneBeforeSeen(float seconds) const {
    constexpr double MarginSeconds = 1;
    return Time::time + double(seconds) + MarginSeconds <= unseenUntil_;
}

void Scene::SetApplicationPaused(bool paused) {
    std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->isActiveAndEnabled()) {
            c->OnApplicationPause(paused);
        }
    }
}

void Scene::TearDown(GameObject& object) {
    // First every OnDisable of the subtree, then every OnDestroy, so no OnDestroy sees a
    // neighbour that still believes it is enabled.
    struct Walk {
        static void Disable(Scene& scene, GameObject& o) {
            o.destroyQueued_ = true;
            for (std::size_t i = 0; i < o.components_.size(); ++i) {
                Component& c = *o.components_[i];
                c.destroyQueued_ = true;
                scene.DeactivateComponent(c);
            }
            for (std::size_t i = 0; i < o.children_.size(); ++i) {
                Disable(scene, *o.children_[i]);
            }
        }
        static void Destroyed(GameObject& o) {
            for (std::size_t i = 0; i < o.components_.size(); ++i) {
                Component& c = *o.components_[i];
                if (c.awoken_) {
                    c.awoken_ = false;
                    o.CollidersChanged();
                    c.OnDestroy();
                }
            }
            for (std::size_t i = 0; i < o.children_.size(); ++i) {
                Destroyed(*o.children_[i]);
            }
        }
    };
    Walk::Disable(*this, object);
    Walk::Destroyed(object);
}

void Scene::Unregister(GameObject& object) {
    for (auto& c : object.components_) {
        Forget(*c);
        if (KindsOf(*c).collider) {
            physics_->Remove(*dynamic_cast<BoxCollider*>(c.get()));
        }
        c->StopAllSequences();
        c->MarkDead();
    }
    for (auto& child : object.children_) {
        Unregister(*child);
    }
    Untag(object);
    object.MarkDead();
}

void Scene::RunDestroys() {
    for (std::size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
        Component* c = componentDestroyQueue_[i].Get();
        if (!c) {
            continue;
        }
        DeactivateComponent(*c);
        if (c->awoken_) {
            c->awoken_ = false;
            c->owner_->CollidersChanged();
            c->OnDestroy();
        }
        GameObject& owner = *c->owner_;
        if (static_cast<Component*>(owner.transform_.rect_) == c) {
            owner.transform_.rect_ = nullptr;
            owner.transform_.MarkWorldChanged();
        }
        Forget(*c);
        if (auto* collider = dynamic_cast<BoxCollider*>(c)) {
            physics_->Remove(*collider);
        }
        if (dynamic_cast<Rigidbody*>(c)) {
            physics_->BodiesChanged();
        }
        owner.ForgetLookups();
        std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
    }
    componentDestroyQueue_.clear();

    // Handlers may destroy more objects; they join the end of the queue and go this frame.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        GameObject* object = destroyQueue_[i].Get();
        if (!object) {
            continue;
        }
        TearDown(*object);
        Unregister(*object);
        auto& siblings = SiblingsOf(*object);
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [object](const auto& p) { return p.get() == object; });
        if (it != siblings.end()) {
            std::unique_ptr<GameObject> freed = std::move(*it);
            siblings.erase(it);
        }
    }
    destroyQueue_.clear();
    CompactRegistry();
}

void Scene::CompactRegistry() {
    // A quarter of the registry in holes before it is worth a walk over every list.
    if (holes_ == 0 || holes_ * 4 < components_.size()) {
        return;
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (Component* c = components_[i]) {
            c->registryIndex_ = std::int32_t(out);
            components_[out++] = c;
        }
    }
    components_.resize(out);
    types_.Renumbered();
    auto compact = [](std::vector<Component*>& list, std::int32_t Component::*slot) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (Component* c = list[i]) {
                c->*slot = std::int32_t(kept);
                list[kept++] = c;
            }
        }
        list.resize(kept);
    };
    compact(updaters_, &Component::updateSlot_);
    compact(fixedUpdaters_, &Component::fixedSlot_);
    compact(lateUpdaters_, &Component::lateSlot_);
    // The Start pass's first slot moves down by the holes before it.
    if (startFrom_ != SIZE_MAX) {
        std::size_t before = 0;
        for (std::size_t i = 0; i < std::min(startFrom_, unstarted_.size()); ++i) {
            before += unstarted_[i] != nullptr;
        }
        startFrom_ = before;
    }
    compact(unstarted_, &Component::startSlot_);
    holes_ = 0;
}

}  // namespace engine
