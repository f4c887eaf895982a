/*
 * Carries out the GameObject operations that need the full Scene and Physics types. Changes to the
 * tag, active flag or components are stored on the object first, and the scene is told afterwards,
 * so whatever it runs in response already sees the new state.
 */
#include "platform/engine/GameObject.h"

#include <utility>

#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children go first so that no child ever sees a half-destroyed parent.
    children_.clear();
    components_.clear();
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) {
        return;
    }
    std::string from = std::exchange(tag_, std::move(tag));
    scene_.Retag(*this, from);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    scene_.RefreshActive(*this);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    Transform* found = transform_.Find(path);
    return found ? &found->gameObject() : nullptr;
}

std::string GameObject::Path() const {
    if (!parent_) {
        return name_;
    }
    return parent_->Path() + "/" + name_;
}

void GameObject::StaleColliders() {
    scene_.physics().Stale(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.owner_ = this;
    // GetComponent remembers nullptr answers too, so a lookup made earlier for this type would
    // hide the new component if it were kept past this point.
    ForgetLookups();
    components_.push_back(std::move(component));
    scene_.Register(added);
}

}  // namespace engine
