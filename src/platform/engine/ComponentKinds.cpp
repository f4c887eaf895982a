/*
 * Remembers the kinds of each concrete component type, so the casts run only for the first
 * component of a type on a thread.
 */
#include "platform/engine/ComponentKinds.h"

#include <typeinfo>
#include <unordered_map>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/RectTransform.h"

namespace engine {

const ComponentKinds& KindsOf(const Component& component) {
    thread_local std::unordered_map<const std::type_info*, ComponentKinds> known;
    auto [kinds, made] = known.try_emplace(&typeid(component));
    if (made) {
        kinds->second.collider = dynamic_cast<const BoxCollider*>(&component) != nullptr;
        kinds->second.body = dynamic_cast<const Rigidbody*>(&component) != nullptr;
        kinds->second.rect = dynamic_cast<const RectTransform*>(&component) != nullptr;
    }
    // References into an unordered_map survive its growth, so earlier results stay valid.
    return kinds->second;
}

}  // namespace engine
