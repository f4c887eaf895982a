#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

class BoxCollider;
class Camera;
class EventSystem;
class Physics;
class Resources;

/// Owns every object of one running scene and steps its frames. A frame runs, in order:
///   platform events → pointer dispatch → fixed steps (FixedUpdate, contacts, sequences waiting
///   for a fixed step) → Starts → Updates → sequences → LateUpdates → main-thread queue → deferred
///   destroys.
/// The renderer draws after Step returns (see DrawList.h).
///
/// Tree changes during a frame never break its iteration: every pass walks the registry of
/// components by index up to the count it started with, and nothing is freed before the
/// deferred-destroy step.
class Scene {
public:
    /// Resources may be shared between scenes; a new empty set is made when none is given.
    explicit Scene(std::shared_ptr<Resources> resources = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// A new empty object, last child of parent (or a root), active.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// A new object tree built by the template registered at path ("Prefabs/Role"), named after
    /// the path's last segment, under parent with the template's local placement. Awake and
    /// OnEnable run after the whole tree is built. Throws std::out_of_range naming the path when
    /// no such template is registered.
    GameObject& Instantiate(std::string_view templatePath, GameObject* parent = nullptr);
    /// A fresh copy of an object made from a template (its template is run again), under parent.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    /// Schedules the object (and its subtree) for destruction at the end of this frame: then
    /// OnDisable and OnDestroy run and every handle to it reads null.
    void Destroy(GameObject* object);
    void Destroy(GameObject& object) { Destroy(&object); }
    /// Schedules a single component for destruction at the end of this frame.
    void Destroy(Component& component);

    /// While a batch is open, Awake/OnEnable of new components wait until the outermost batch
    /// closes, so a whole scene or template is built before any of it wakes.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    /// Closes a batch whose building failed: nothing of it wakes.
    void DropBatch();

    /// The first component of type T on an active object, in creation order, or nullptr.
    /// Visits only the components of type T (the scene keeps them listed by type).
    template <typename T>
    T* FindObjectOfType() const {
        for (const TypeRegistry::Member& m : types_.Of<T>(components_)) {
            ++searchVisits_;
            if (m.component && m.component->owner_->activeInHierarchy()) {
                return dynamic_cast<T*>(m.component);
            }
        }
        return nullptr;
    }
    /// Every component of type T on active objects, in creation order (out is cleared first).
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out) const {
        out.clear();
        for (const TypeRegistry::Member& m : types_.Of<T>(components_)) {
            ++searchVisits_;
            if (m.component && m.component->owner_->activeInHierarchy()) {
                out.push_back(dynamic_cast<T*>(m.component));
            }
        }
    }
    /// The first active object with the tag, depth first from the roots, or nullptr. Tagged
    /// objects are listed by tag, so only those with the tag are visited ("Untagged" walks
    /// the tree).
    GameObject* FindWithTag(std::string_view tag) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    /// An active object by name ("Shop") or path of names ("Canvas/Shop/BuyBtn"); a leading "/"
    /// anchors the path at a root. nullptr when there is none.
    GameObject* Find(std::string_view path) const;

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    Resources& resources() { return *resources_; }
    const Resources& resources() const { return *resources_; }
    /// The resources shared with whoever must reach them after the scene is gone.
    std::shared_ptr<Resources> sharedResources() const { return resources_; }
    /// The first active, enabled camera, or nullptr.
    Camera* MainCamera() const;
    Physics& physics() { return *physics_; }
    EventSystem& eventSystem() { return *events_; }

    /// Hands a pointer event to the next frame's dispatch.
    void PostPointerEvent(const PointerEvent& event) { pendingPointer_.push_back(event); }
    /// Steps one frame of dt seconds (capped at Time::maximumDeltaTime). With frames > 1, steps
    /// that many frames of dt as one: the frame count, the game time and the fixed steps go on
    /// exactly as they would over that many frames (the same steps, in the same order), while
    /// Start, Update, the sequences and the rest of the frame run once, with the frames' whole
    /// length as Time::deltaTime. The headless driver's waits use it, where nothing happens
    /// between the frames.
    void Step(float dt, int frames = 1);
    /// The game time (Time::time) before which nothing outside the scene draws it or looks into
    /// it: the headless driver sets it over the frames of a wait and clears it (0) after. What
    /// only a picture or a look would show, and what would be gone again by then, may be left
    /// undone meanwhile (an effect that fades before anyone could see it). The effects of the
    /// work skipped must be kept exactly as far as the game itself reads them.
    double unseenUntil() const { return unseenUntil_; }
    void SetUnseenUntil(double gameTime) { unseenUntil_ = gameTime; }
    /// Something made now that lasts `seconds` of game time would be gone before anyone draws
    /// the scene or looks into it. Its age counts whole frames, up to a third of a second each,
    /// from the frame after it is made, so a second is kept to spare.
    bool GoneBeforeSeen(float seconds) const;
    /// Tells every active component that the app goes to the background or returns.
    void SetApplicationPaused(bool paused);

    /// What builds the objects of one named scene, as a scene file would.
    using SceneBuilder = std::function<void(Scene&)>;
    /// Makes a scene loadable by name (replacing a builder of the same name).
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    /// Replaces every object by those of the named scene: asked during a frame, it happens at
    /// the end of that frame (after the deferred destroys), otherwise at once. The objects that
    /// go are told as if destroyed (OnDisable, OnDestroy) and their handles read null; the new
    /// scene's objects wake when it has been built; game time runs on. Throws std::out_of_range
    /// naming the scene when none is registered under that name.
    void LoadScene(std::string_view name);
    /// The name of the scene loaded last ("" before the first load).
    const std::string& sceneName() const { return sceneName_; }
    /// Asks the app to end after this frame (the player chose to quit); the host's loop reads
    /// quitRequested() and stops.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Objects queued for destruction plus those still alive, for tests and benchmarks.
    std::size_t ComponentCount() const { return componentCount_; }
    /// How many objects and components the searches (by type, tag, name or path) have looked
    /// at so far: tests and benchmarks read it to see that a frame searches nothing.
    std::uint64_t SearchVisits() const { return searchVisits_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class Physics;

    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view tag) const {
            return std::hash<std::string_view>{}(tag);
        }
    };
    void Register(Component& component);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void RefreshActive(GameObject& object);
    void CollectActivityChanges(GameObject& object, bool parentActive,
                                std::vector<GameObject*>& changed);
    void Reparent(GameObject& object, GameObject* parent, bool worldPositionStays);
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);
    void RunStarts();
    void RunUpdates(float dt);
    void RunLateUpdates(float dt);
    void RunFixedStep();
    void RunSequences(bool fixedStep);
    void RunDestroys();
    void TearDown(GameObject& object);
    void Unregister(GameObject& object);
    /// Takes the component out of the registry and of every per-hook list.
    void Forget(Component& component);
    /// Keeps the component among those with sequences, in registry order.
    void AddSequencer(Component& component);
    static bool ByRegistryIndex(const Component* a, const Component* b);
    /// Component::isActiveAndEnabled without the call, for the passes over many components.
    static bool Live(const Component* c) {
        return c->enabled_ && c->owner_ && c->owner_->activeInHierarchy_ && c->awoken_;
    }
    /// Drops the holes that leaving and started components left in the lists, once there
    /// are enough of them to slow the passes (every pass skips a hole).
    void CompactRegistry();
    /// A component's OnEnable ran: if it has not started, the next Start pass must reach it.
    void NoteEnabled(const Component& c) {
        if (!c.started_ && c.startSlot_ >= 0) {
            startFrom_ = std::min(startFrom_, std::size_t(c.startSlot_));
        }
    }
    void ClearAll();
    /// The object's tag changes from `from` to its current one.
    void Retag(GameObject& object, std::string_view from);
    /// Takes the object out of the list of its tag.
    void Untag(GameObject& object);
    /// Builds the pending scene in place of everything there is now.
    void RunSceneLoad();

    bool quitRequested_ = false;
    std::shared_ptr<Resources> resources_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<EventSystem> events_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // creation order; nullptr where one was destroyed
    // The same components by the types looked up, and the tagged objects by tag.
    mutable TypeRegistry types_;
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> tagged_;
    mutable std::uint64_t searchVisits_ = 0;
    // The same order, thinned to what each pass needs: components whose type has its own
    // Update, FixedUpdate or LateUpdate, those not started yet, and those that have (or had, until
    // the end of the frame) sequences. The first four hold nullptr where one left; the last never
    // does.
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> unstarted_;
    std::vector<Component*> sequencers_;
    std::uint64_t sequencersVersion_ = 0;
    std::size_t componentCount_ = 0;
    // Slots emptied since the lists were last compacted.
    std::size_t holes_ = 0;
    // No slot of unstarted_ before this holds a component whose OnEnable has run: most
    // unstarted components sit in closed windows, and the Start pass skips them all at once.
    std::size_t startFrom_ = 0;
    int batchDepth_ = 0;
    std::vector<Handle<Component>> pendingAwake_;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<PointerEvent> pendingPointer_;
    std::vector<PointerEvent> pointerWork_;
    double fixedAccumulator_ = 0;
    double unseenUntil_ = 0;
    bool tearingDown_ = false;
    bool inStep_ = false;
    std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
    std::string sceneName_;
    std::string pendingScene_;
    bool loadPending_ = false;
};

}  // namespace engine
