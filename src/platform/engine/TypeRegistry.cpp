#include "platform/engine/TypeRegistry.h"

#include <algorithm>

#include "platform/engine/Component.h"

namespace engine {

const std::vector<TypeRegistry::Member>& TypeRegistry::Make(const std::type_info* type,
                                                            Matcher matches,
                                                            const std::vector<Component*>& all) {
    List list{type, matches, {}};
    // Whether a component is a T depends on its concrete type alone, and a scene holds
    // thousands of components of a few hundred types: each type is asked once (a failed
    // dynamic_cast walks the whole class chain, comparing type names).
    std::unordered_map<const std::type_info*, bool> matchesType;
    matchesType.reserve(512);
    for (Component* c : all) {
        if (!c) {
            continue;
        }
        auto [known, made] = matchesType.try_emplace(&typeid(*c), false);
        if (made) {
            known->second = matches(*c);
        }
        if (known->second) {
            list.members.push_back({c->registryIndex_, c});
        }
    }
    listsOf_.clear();
    lists_.push_back(std::move(list));
    return lists_.back().members;
}

const std::vector<std::uint32_t>& TypeRegistry::ListsOf(const Component& component) {
    auto [it, made] = listsOf_.try_emplace(&typeid(component));
    if (made) {
        for (std::size_t i = 0; i < lists_.size(); ++i) {
            if (lists_[i].matches(component)) {
                it->second.push_back(std::uint32_t(i));
            }
        }
    }
    return it->second;
}

void TypeRegistry::Added(Component& component) {
    if (lists_.empty()) {
        return;
    }
    for (std::uint32_t i : ListsOf(component)) {
        lists_[i].members.push_back({component.registryIndex_, &component});
    }
}

void TypeRegistry::Removed(Component& component) {
    if (lists_.empty()) {
        return;
    }
    for (std::uint32_t i : ListsOf(component)) {
        List& list = lists_[i];
        auto at =
            std::lower_bound(list.members.begin(), list.members.end(), component.registryIndex_,
                             [](const Member& m, std::int32_t index) { return m.index < index; });
        if (at == list.members.end() || at->component != &component) {
            continue;
        }
        at->component = nullptr;
        // Holes keep their index so the list stays searchable; they go once there are many.
        if (++list.holes * 2 > list.members.size()) {
            Compact(list);
        }
    }
}

void TypeRegistry::Compact(List& list) {
    std::erase_if(list.members, [](const Member& m) { return m.component == nullptr; });
    list.holes = 0;
}

void TypeRegistry::Renumbered() {
    for (List& list : lists_) {
        Compact(list);
        for (Member& m : list.members) {
            m.index = m.component->registryIndex_;
        }
    }
}

void TypeRegistry::Clear() {
    for (List& list : lists_) {
        list.members.clear();
        list.holes = 0;
    }
}

}  // namespace engine
