#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Sequence.h"

namespace engine {

class BoxCollider;
class GameObject;
class Scene;
class Transform;

/// Base of every behaviour attached to a GameObject. The scene calls the hooks:
///   Awake       once, when the component exists on an active object (at creation, or at the
///               first activation of an object created inactive);
///   OnEnable    each time it becomes active and enabled (after Awake);
///   Start       once, before its first Update, never in the frame it was created in;
///   Update      every frame while active and enabled and started (dt in seconds);
///   FixedUpdate every 0.02 s fixed step while active, enabled and started;
///   LateUpdate  every frame after every Update and the frame's sequences, just before the
///               frame is drawn (for what follows things that moved this frame);
///   OnDisable   when it stops being active and enabled (deactivation, disable, destroy);
///   OnDestroy   once, at the end of the frame the object (or the component) was destroyed in;
///   OnPointerDown/Up  a press on this object and the release of that press;
///   OnTriggerEnter    this object's collider started overlapping `other`;
///   OnApplicationPause  the app went to the background (true) or came back (false).
/// A component is owned by its GameObject; hold other components through Handle<T>.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    /// Enabling or disabling calls OnEnable / OnDisable when the object is active. Running
    /// sequences keep running: only deactivating or destroying the object stops them.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float dt) {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate(float dt) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnTriggerEnter(BoxCollider& other) {}
    virtual void OnApplicationPause(bool paused) {}
    /// A UI press bubbles from the object under the pointer up to the first object that has a
    /// component answering true here (buttons, scroll views, and any game component that wants
    /// presses on a UI element). World presses go to the collider's own object regardless.
    virtual bool HandlesPointer() const { return false; }

    /// Runs the sequence at once up to its first wait, then keeps it until it ends, the object
    /// is deactivated or destroyed. The object must be active (like the engines we follow, a
    /// sequence cannot start on an inactive object; it is dropped with a log line).
    void StartSequence(Sequence sequence);
    /// Ends every sequence of this component now (the one running, if any, ends at its next
    /// wait).
    void StopAllSequences();
    /// Sequences still running or waiting.
    int RunningSequenceCount() const;

    template <typename T>
    T* GetComponent() const;

private:
    friend class Scene;
    friend class GameObject;
    friend class TypeRegistry;
    friend class Physics;
    struct Slot {
        Sequence sequence;
        bool running = false;
        bool cancelled = false;
    };
    /// Resumes the sequences whose wait is over (fixedStep: those waiting for a fixed step).
    void TickSequences(bool fixedStep);
    void DropFinishedSequences();

    GameObject* owner_ = nullptr;
    // Whether this component's type has its own Update / FixedUpdate (set when it is attached;
    // true when that cannot be told): the scene visits only those each frame and fixed step.
    bool hasUpdate_ = true;
    bool hasFixedUpdate_ = true;
    bool hasLateUpdate_ = true;
    // Places in the scene's per-hook lists, -1 when not in one.
    std::int32_t updateSlot_ = -1;
    std::int32_t fixedSlot_ = -1;
    std::int32_t lateSlot_ = -1;
    std::int32_t startSlot_ = -1;
    bool inSequencers_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroyQueued_ = false;
    std::int64_t createdFrame_ = 0;
    std::int32_t registryIndex_ = -1;
    std::int32_t tickDepth_ = 0;
    std::vector<Slot> sequences_;
};

}  // namespace engine
