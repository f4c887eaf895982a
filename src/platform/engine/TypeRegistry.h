#pragma once

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

/// The scene's components sorted by the types that were looked up: one list per type asked
/// for (T and every type derived from it), in creation order, kept up to date as components
/// come and go. A lookup by type then visits only the components of that type instead of
/// every component of the scene.
class TypeRegistry {
public:
    /// One member of a list: the component (nullptr once it left) and its registry index.
    struct Member {
        std::int32_t index;
        Component* component;
    };

    /// The members of type T, the list made on the first ask from `all` (the scene's registry,
    /// creation order, nullptr where one left). The reference lasts until the next change.
    template <typename T>
    const std::vector<Member>& Of(const std::vector<Component*>& all) {
        const std::type_info* type = &typeid(T);
        for (const List& list : lists_) {
            if (list.type == type) {
                return list.members;
            }
        }
        return Make(
            type, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }, all);
    }
    /// A component was registered (it is the last of the registry so far).
    void Added(Component& component);
    /// A component leaves the registry (its index still set).
    void Removed(Component& component);
    /// The registry was compacted: indices are renumbered, holes dropped.
    void Renumbered();
    /// Every component is gone; the lists stay known, empty.
    void Clear();

private:
    using Matcher = bool (*)(const Component&);
    struct List {
        const std::type_info* type;
        Matcher matches;
        std::vector<Member> members;
        std::size_t holes = 0;
    };
    const std::vector<Member>& Make(const std::type_info* type, Matcher matches,
                                    const std::vector<Component*>& all);
    /// The lists a component of this concrete type belongs to.
    const std::vector<std::uint32_t>& ListsOf(const Component& component);
    static void Compact(List& list);

    std::vector<List> lists_;
    // By concrete type (type_info of the object itself): the lists it belongs to. Forgotten
    // whenever a list is added.
    std::unordered_map<const std::type_info*, std::vector<std::uint32_t>> listsOf_;
};

}  // namespace engine
