/*
 * Keeps the tree of game objects and flat lists of their components, and carries each component
 * from registration through waking to removal. Objects are owned by their parent's child list or
 * by roots_; the component lists hold plain pointers, and each component remembers its own places
 * in them. Building from a template opens a batch, so waking waits until the outermost batch
 * closes; outside a batch, a component on an active object wakes as soon as it is registered.
 * Destroying here just queues. Searches by path walk the tree, while searches by tag use an index
 * and then restore tree order.
 */
#include "platform/engine/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"

namespace engine {

// A null pointer is replaced by an empty registry, so the template lookups can use resources_
// without a check.
Scene::Scene(std::shared_ptr<Resources> resources)
    : resources_(resources ? std::move(resources) : std::make_shared<Resources>()),
      physics_(std::make_unique<Physics>(*this)),
      events_(std::make_unique<EventSystem>(*this)) {
    // Time and Input are static state shared by all scenes, so making a scene resets them for
    // everyone.
    Time::Reset();
    Input::Reset();
}

Scene::~Scene() {
    ClearAll();
}

void Scene::ClearAll() {
    tearingDown_ = true;
    // Everything still here is told it goes, then freed root by root.
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        // The size is read again on each turn, so a root appended during the teardown is reached
        // as well.
        TearDown(*roots_[i]);
    }
    for (auto& root : roots_) {
        Unregister(*root);
    }
    roots_.clear();
    components_.clear();
    updaters_.clear();
    fixedUpdaters_.clear();
    lateUpdaters_.clear();
    unstarted_.clear();
    sequencers_.clear();
    types_.Clear();
    tagged_.clear();
    // Forget counts removals from the lists just emptied, so the count starts over with them.
    holes_ = 0;
    startFrom_ = 0;
}

// Appends the object as the last sibling and takes the parent's activity directly. Each object
// sits in its own allocation, so the returned reference stays good when the sibling list grows.
GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    created.parent_ = parent;
    created.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    return created;
}

GameObject& Scene::Instantiate(std::string_view templatePath, GameObject* parent) {
    // Looked up before the batch opens: an unknown path throws here, with no batch to undo and no
    // object made. The object's name is the part after the last slash, so "Enemies/Boss" gives
    // "Boss".
    const Resources::TemplateBuilder& builder = resources_->Template(templatePath);
    std::size_t slash = templatePath.rfind('/');
    std::string name(slash == std::string_view::npos ? templatePath
                                                     : templatePath.substr(slash + 1));
    // The batch closes by hand, not in a destructor: closing wakes the new objects, and what
    // their Awake throws must reach the caller instead of ending the process.
    BeginBatch();
    GameObject* root = nullptr;
    try {
        root = &CreateObject(std::move(name), parent);
        // Recorded so that the overload that copies an object can find the template again.
        root->templatePath_ = std::string(templatePath);
        builder(*root);
    } catch (...) {
        DropBatch();
        throw;
    }
    EndBatch();
    return *root;
}

// A copy is the template built afresh plus the original's name; other changes made to the original
// since it was built are not carried over. Without an outer batch the new components wake before
// the rename, so their Awake still sees the template's name.
GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    if (original.templatePath().empty()) {
        throw std::logic_error("cannot copy \"" + original.Path() +
                               "\": it was not made from a template");
    }
    GameObject& copy = Instantiate(original.templatePath(), parent);
    copy.SetName(original.name());
    return copy;
}

void Scene::DropBatch() {
    // What a failed build made never wakes; the error on its way out says what went wrong.
    if (--batchDepth_ == 0) {
        pendingAwake_.clear();
    }
}

void Scene::EndBatch() {
    // A builder may instantiate further templates. With two batches open, the inner close takes
    // the depth from 2 to 1 and returns, and the outer close wakes everything once the whole tree
    // stands.
    if (--batchDepth_ > 0) {
        return;
    }
    // Components added while waking others are woken at once (the batch is closed), so this
    // list only holds what was built inside the batch.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        // An Awake run earlier in this loop can change the tree, so each entry is checked anew. An
        // Instantiate inside such an Awake works through this same list and clears it, which the
        // index loop survives by reading the size again. Components on inactive objects are passed
        // over; RefreshActive wakes them when their object turns on.
        Component* c = pendingAwake_[i].Get();
        if (c && c->owner_->activeInHierarchy()) {
            ActivateComponent(*c);
        }
    }
    pendingAwake_.clear();
}

// Puts the component in every list it needs and stores its index in each, so that Forget can clear
// those places without a search. The owner must already be set. Waking comes last, so Awake finds
// the component fully registered.
void Scene::Register(Component& component) {
    component.createdFrame_ = Time::frameCount;
    component.registryIndex_ = std::int32_t(components_.size());
    components_.push_back(&component);
    types_.Added(component);
    ++componentCount_;
    if (component.hasUpdate_) {
        component.updateSlot_ = std::int32_t(updaters_.size());
        updaters_.push_back(&component);
    }
    if (component.hasFixedUpdate_) {
        component.fixedSlot_ = std::int32_t(fixedUpdaters_.size());
        fixedUpdaters_.push_back(&component);
    }
    if (component.hasLateUpdate_) {
        component.lateSlot_ = std::int32_t(lateUpdaters_.size());
        lateUpdaters_.push_back(&component);
    }
    component.startSlot_ = std::int32_t(unstarted_.size());
    unstarted_.push_back(&component);
    const ComponentKinds& kinds = KindsOf(component);
    if (kinds.collider) {
        // Colliders are added whether or not their object is active; physics keeps track of the
        // active state itself.
        physics_->Add(*dynamic_cast<BoxCollider*>(&component));
    }
    if (kinds.body) {
        physics_->BodiesChanged();
    }
    if (auto* rect = kinds.rect ? dynamic_cast<RectTransform*>(&component) : nullptr) {
        Transform& t = component.owner_->transform_;
        t.rect_ = rect;
        t.MarkWorldChanged();
        Vector2 anchor = rect->AnchorReference();
        // Derives the anchored position from where the object already is, so attaching the rect
        // does not move it. With local x 30 and an anchor reference at -50 the anchored x becomes
        // 80, and -50 + 80 gives 30 again.
        rect->anchoredPosition_ = {t.localPosition_.x - anchor.x, t.localPosition_.y - anchor.y};
    }
    if (batchDepth_ > 0) {
        pendingAwake_.emplace_back(&component);
    } else if (component.owner_->activeInHierarchy()) {
        ActivateComponent(component);
    }
}

bool Scene::ByRegistryIndex(const Component* a, const Component* b) {
    return a->registryIndex_ < b->registryIndex_;
}

// Takes the component out of every list. The indexed lists get a null instead of an erase, because
// erasing would shift the later entries and make the indices stored in other components wrong.
// Code that walks these lists must therefore skip nulls.
void Scene::Forget(Component& c) {
    // This has to come first: the binary search compares registryIndex_, which is set to -1
    // further down, and with that value it would look at the front and miss the entry.
    if (c.inSequencers_) {
        auto it = std::lower_bound(sequencers_.begin(), sequencers_.end(), &c, ByRegistryIndex);
        if (it != sequencers_.end() && *it == &c) {
            sequencers_.erase(it);
        }
        c.inSequencers_ = false;
        ++sequencersVersion_;
    }
    if (c.registryIndex_ >= 0) {
        types_.Removed(c);
        components_[std::size_t(c.registryIndex_)] = nullptr;
        c.registryIndex_ = -1;
        --componentCount_;
    }
    if (c.updateSlot_ >= 0) {
        updaters_[std::size_t(c.updateSlot_)] = nullptr;
        c.updateSlot_ = -1;
    }
    if (c.fixedSlot_ >= 0) {
        fixedUpdaters_[std::size_t(c.fixedSlot_)] = nullptr;
        c.fixedSlot_ = -1;
    }
    if (c.lateSlot_ >= 0) {
        lateUpdaters_[std::size_t(c.lateSlot_)] = nullptr;
        c.lateSlot_ = -1;
    }
    if (c.startSlot_ >= 0) {
        unstarted_[std::size_t(c.startSlot_)] = nullptr;
        c.startSlot_ = -1;
    }
    // Goes up once per call, however many lists lost an entry.
    ++holes_;
}

// Keeps sequencers_ sorted by registration, not by who started a sequence first: with indices 2
// and 7 present, 5 goes between them. A component already listed, or no longer registered (index
// -1), is ignored.
void Scene::AddSequencer(Component& c) {
    if (c.inSequencers_ || c.registryIndex_ < 0) {
        return;
    }
    auto it = std::upper_bound(sequencers_.begin(), sequencers_.end(), &c, ByRegistryIndex);
    sequencers_.insert(it, &c);
    c.inSequencers_ = true;
    ++sequencersVersion_;
}

// Runs Awake once in a component's life and OnEnable once per enabled spell, so calling it again
// for a component already awake and enabled does nothing.
void Scene::ActivateComponent(Component& c) {
    if (c.destroyQueued_ && tearingDown_) {
        return;
    }
    if (!c.awoken_) {
        // Set before the call, so that an Awake which leads back here does not run a second time.
        c.awoken_ = true;
        c.owner_->CollidersChanged();
        c.Awake();
    }
    // Checked after Awake, which may itself have disabled the component or switched its object
    // off.
    if (c.enabled_ && !c.enableCalled_ && c.owner_->activeInHierarchy()) {
        c.enableCalled_ = true;
        NoteEnabled(c);
        c.OnEnable();
    }
}

// Sequences stop even if OnEnable never ran, but OnDisable is called just to match an earlier
// OnEnable.
void Scene::DeactivateComponent(Component& c) {
    c.StopAllSequences();
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
}

void Scene::CollectActivityChanges(GameObject& object, bool parentActive,
                                   std::vector<GameObject*>& changed) {
    bool now = parentActive && object.activeSelf_;
    // An unchanged result ends the descent, because nothing below can have changed either. A child
    // that is itself switched off stays false when its parent turns on, and its whole subtree is
    // skipped.
    if (now == object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = now;
    object.CollidersChanged();
    changed.push_back(&object);
    for (const auto& child : object.children_) {
        CollectActivityChanges(*child, now, changed);
    }
}

void Scene::RefreshActive(GameObject& object) {
    bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    // Settle every flag of the subtree first so hooks see a consistent tree, then call them,
    // parents before children.
    std::vector<GameObject*> changed;
    CollectActivityChanges(object, parentActive, changed);
    for (GameObject* o : changed) {
        // Read now, not when the list was made, since a hook called earlier in this loop may have
        // switched the object again. Destroy merely queues, so a hook that destroys an object
        // leaves these pointers valid.
        bool active = o->activeInHierarchy_;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (active) {
                if (batchDepth_ == 0) {
                    ActivateComponent(c);
                } else {
                    // Inside a batch waking is put off until EndBatch, while switching off below
                    // takes effect at once.
                    pendingAwake_.emplace_back(&c);
                }
            } else {
                DeactivateComponent(c);
            }
        }
    }
}

std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(GameObject& object) {
    return object.parent_ ? object.parent_->children_ : roots_;
}

void Scene::Reparent(GameObject& object, GameObject* parent, bool worldPositionStays) {
    // Walks up from the new parent, which also catches an object moved under itself. It runs
    // before any change, so the throw leaves the tree as it was.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == &object) {
            throw std::logic_error("cannot move \"" + object.Path() + "\" under its own child");
        }
    }
    Transform& t = object.transform_;
    // Taken before the move, because these values depend on the old parent.
    Vector3 worldPosition = t.position();
    Quaternion worldRotation = t.rotation();
    Vector3 worldScale = t.lossyScale();

    auto& from = SiblingsOf(object);
    auto it =
        std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &object; });
    // Ownership is taken out first; erasing the entry while it still held the object would delete
    // it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    object.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(owned));
    t.linearKept_ = false;
    t.MarkWorldChanged();
    physics_->BodiesChanged();

    if (worldPositionStays) {
        t.SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->transform_.lossyScale() : Vector3{1, 1, 1};
        // World scale 6 under a parent of scale 3 gives local scale 2. A parent scale of 0 cannot
        // be divided by, so the world value is kept as it is.
        auto safe = [](float v, float by) { return by != 0 ? v / by : v; };
        t.localScale_ = {safe(worldScale.x, parentScale.x), safe(worldScale.y, parentScale.y),
                         safe(worldScale.z, parentScale.z)};
        t.MarkWorldChanged();
        t.SetPosition(worldPosition);
    }
    // Hooks run last, when the tree and the placement are settled; the new parent may differ in
    // activity from the old one.
    RefreshActive(object);
}

// Marks and queues the object but leaves it in the tree, so searches can still find it until the
// queue is worked off. Null and repeated calls do nothing.
void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyQueued_) {
        return;
    }
    object->destroyQueued_ = true;
    destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyQueued_) {
        return;
    }
    component.destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

namespace {

void FindAllActive(const GameObject& object, std::string_view tag, std::vector<GameObject*>& out,
                   std::uint64_t& visits) {
    ++visits;
    // An inactive object has no active descendants, so its subtree can be left out.
    if (!object.activeInHierarchy()) {
        return;
    }
    if (object.CompareTag(tag)) {
        out.push_back(const_cast<GameObject*>(&object));
    }
    for (const auto& child : object.children()) {
        FindAllActive(*child, tag, out, visits);
    }
}

/// The place of an object among its siblings.
std::size_t SiblingIndex(const GameObject& object,
                         const std::vector<std::unique_ptr<GameObject>>& roots) {
    const auto& siblings = object.parent() ? object.parent()->children() : roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &object) {
            return i;
        }
    }
    return siblings.size();
}

/// Whether a comes before b in a depth-first walk from the roots.
bool DepthFirstBefore(const GameObject* a, const GameObject* b,
                      const std::vector<std::unique_ptr<GameObject>>& roots) {
    std::vector<const GameObject*> pathA, pathB;
    for (const GameObject* o = a; o; o = o->parent()) {
        pathA.push_back(o);
    }
    for (const GameObject* o = b; o; o = o->parent()) {
        pathB.push_back(o);
    }
    // Down from the roots while both paths agree; an ancestor comes before its descendants.
    auto ia = pathA.rbegin();
    auto ib = pathB.rbegin();
    while (ia != pathA.rend() && ib != pathB.rend() && *ia == *ib) {
        ++ia;
        ++ib;
    }
    // One path ran out. If it is only a's, a is an ancestor of b and comes first. If both did, a
    // and b are the same object and the answer is false, as std::sort requires.
    if (ia == pathA.rend() || ib == pathB.rend()) {
        return ia == pathA.rend() && ib != pathB.rend();
    }
    // The paths part here, so both objects have the same parent (or are roots) and their sibling
    // places can be compared.
    return SiblingIndex(**ia, roots) < SiblingIndex(**ib, roots);
}

/// Follows the rest of a path down from `at` through active children.
const GameObject* Descend(const GameObject& at, std::string_view rest, std::uint64_t& visits) {
    const GameObject* current = &at;
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view name = rest.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children()) {
            ++visits;
            if (child->activeInHierarchy() && child->name() == name) {
                next = child.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return current;
}

const GameObject* FindByPath(const GameObject& object, std::string_view first,
                             std::string_view rest, std::uint64_t& visits) {
    ++visits;
    if (!object.activeInHierarchy()) {
        return nullptr;
    }
    if (object.name() == first) {
        // A matching name whose remaining path fails does not end the search; it goes on among the
        // children.
        if (const GameObject* found = Descend(object, rest, visits)) {
            return found;
        }
    }
    for (const auto& child : object.children()) {
        if (const GameObject* found = FindByPath(*child, first, rest, visits)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// Expects the object to carry its new tag already, with the old one in `from`. "Untagged" is never
// indexed, which is why searches for it walk the whole tree.
void Scene::Retag(GameObject& object, std::string_view from) {
    if (from != "Untagged") {
        auto it = tagged_.find(from);
        if (it != tagged_.end()) {
            std::erase(it->second, &object);
        }
    }
    if (!object.CompareTag("Untagged")) {
        auto it = tagged_.find(object.tag());
        if (it == tagged_.end()) {
            it = tagged_.emplace(object.tag(), std::vector<GameObject*>{}).first;
        }
        it->second.push_back(&object);
    }
}

// Looks under the object's present tag, so it must run before that tag changes.
void Scene::Untag(GameObject& object) {
    if (object.CompareTag("Untagged")) {
        return;
    }
    if (auto it = tagged_.find(object.tag()); it != tagged_.end()) {
        std::erase(it->second, &object);
    }
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    if (tag == "Untagged") {
        std::vector<GameObject*> all;
        FindGameObjectsWithTag(tag, all);
        return all.empty() ? nullptr : all.front();
    }
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) {
        return nullptr;
    }
    GameObject* first = nullptr;
    for (GameObject* object : it->second) {
        ++searchVisits_;
        // The index holds objects in the order they were tagged, so the earliest in tree order is
        // picked by comparison, giving the same object a full walk would meet first.
        if (object->activeInHierarchy() && (!first || DepthFirstBefore(object, first, roots_))) {
            first = object;
        }
    }
    return first;
}

void Scene::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    if (tag == "Untagged") {
        for (const auto& root : roots_) {
            FindAllActive(*root, tag, out, searchVisits_);
        }
        return;
    }
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) {
        return;
    }
    for (GameObject* object : it->second) {
        ++searchVisits_;
        if (object->activeInHierarchy()) {
            out.push_back(object);
        }
    }
    std::sort(out.begin(), out.end(), [this](const GameObject* a, const GameObject* b) {
        return DepthFirstBefore(a, b, roots_);
    });
}

// "/A/B" starts at roots named A, whereas "A/B" may start at any active object named A. Roots
// sharing a name are tried in turn until one holds the rest of the path.
GameObject* Scene::Find(std::string_view path) const {
    bool anchored = !path.empty() && path.front() == '/';
    if (anchored) {
        path.remove_prefix(1);
    }
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& root : roots_) {
        if (anchored) {
            ++searchVisits_;
            if (root->activeInHierarchy() && root->name() == first) {
                if (const GameObject* found = Descend(*root, rest, searchVisits_)) {
                    return const_cast<GameObject*>(found);
                }
            }
        } else if (const GameObject* found = FindByPath(*root, first, rest, searchVisits_)) {
            return const_cast<GameObject*>(found);
        }
    }
    return nullptr;
}

// Asks for one camera and gives nullptr if that one is disabled, without looking for another.
Camera* Scene::MainCamera() const {
    Camera* camera = FindObjectOfType<Camera>();
    return camera && camera->enabled() ? camera : nullptr;
}

}  // namespace engine
