#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace engine {

class BoxCollider;
class Scene;

/// A node of the scene tree: a name, a tag, an active flag, a Transform, owned components and
/// owned, ordered children. Create objects through Scene (CreateObject, Instantiate) and remove
/// them with Scene::Destroy; hold references to them as Handle<GameObject>.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// "Untagged" unless set.
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// The contact layer, 0 to 31 (0 unless set): which colliders can meet is decided by their
    /// objects' layers (Physics::IgnoreLayerCollision).
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        layer_ = layer & 31;
        CollidersChanged();
    }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating calls Awake (first time) and OnEnable down the subtree; deactivating calls
    /// OnDisable and stops the subtree's sequences.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    /// A descendant by name or path ("Panel/Close"), active or not; or nullptr.
    GameObject* FindChild(std::string_view path) const;
    /// The path of names from the root ("Canvas/Shop/BuyBtn"), for messages and dumps.
    std::string Path() const;
    /// The template this object was made from ("Prefabs/Role"), or "".
    const std::string& templatePath() const { return templatePath_; }
    /// Destroy was called; the object goes at the end of the frame.
    bool IsDestroyQueued() const { return destroyQueued_; }

    /// Attaches a new component. On an active object its Awake and OnEnable run at once (or at
    /// the end of the scene batch being built).
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        added.hasUpdate_ = HasOwnUpdate<T>();
        added.hasFixedUpdate_ = HasOwnFixedUpdate<T>();
        added.hasLateUpdate_ = HasOwnLateUpdate<T>();
        Attach(std::move(component));
        return added;
    }
    /// The first component of type T (or derived), or nullptr.
    template <typename T>
    T* GetComponent() const {
        // Components ask for their neighbours every frame; the answer stays the same until a
        // component comes or goes, so each type is looked up with dynamic_cast only once.
        const std::type_info* type = &typeid(T);
        for (const Lookup& lookup : lookups_) {
            if (lookup.type == type) {
                return static_cast<T*>(lookup.found);
            }
        }
        T* found = nullptr;
        for (const auto& c : components_) {
            if ((found = dynamic_cast<T*>(c.get()))) {
                break;
            }
        }
        lookups_.push_back({type, found});
        return found;
    }
    /// This object's or the first descendant's component T, depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (auto* found = GetComponent<T>()) {
            return found;
        }
        for (const auto& child : children_) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    /// This object's or the nearest ancestor's component T.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (auto* found = o->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class BoxCollider;
    friend class Physics;
    void Attach(std::unique_ptr<Component> component);

    /// Whether T (or a class between it and Component) declares the hook itself. Taking the
    /// member's address names the class that declares it, so a type that inherits the hook
    /// untouched yields a pointer to a member of Component. When the name cannot be taken here
    /// (an overload, or a hook declared private), the hook counts as its own.
    template <typename T>
    static constexpr bool HasOwnUpdate() {
        if constexpr (requires { &T::Update; }) {
            return !std::is_same_v<decltype(&T::Update), void (Component::*)(float)>;
        } else {
            return true;
        }
    }
    template <typename T>
    static constexpr bool HasOwnLateUpdate() {
        if constexpr (requires { &T::LateUpdate; }) {
            return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)(float)>;
        } else {
            return true;
        }
    }
    template <typename T>
    static constexpr bool HasOwnFixedUpdate() {
        if constexpr (requires { &T::FixedUpdate; }) {
            return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        } else {
            return true;
        }
    }

    /// Something the contact test reads of this object's colliders changed (their place, their
    /// own values, their layer, whether they are active and enabled): the test looks at them
    /// again. Most objects have none, and then there is nothing to do.
    void CollidersChanged() {
        if (colliders_) {
            StaleColliders();
        }
    }
    void StaleColliders();

    /// A component attached or removed: every remembered lookup may be wrong now.
    void ForgetLookups() { lookups_.clear(); }

    /// One answer of GetComponent: the component found for the type, or nullptr. Kept as
    /// `void*` of the type asked for, so no cast has to be made again.
    struct Lookup {
        const std::type_info* type;
        void* found;
    };

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string templatePath_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;
    // The first of this object's colliders in the physics (each links to the next).
    BoxCollider* colliders_ = nullptr;
    Transform transform_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
};

template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
