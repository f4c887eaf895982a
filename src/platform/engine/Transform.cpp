/*
 * Turns an object's local place, turn and scale into world values and back, and walks or reorders
 * the object tree on behalf of its owner. World matrices are worked out on demand and kept; the
 * setters drop them for the object and whatever below it holds one, and the next read rebuilds
 * them from the parent down. UI elements take their x and y from their RectTransform and keep no
 * matrix.
 */
#include "platform/engine/Transform.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"

namespace engine {

Vector3 Transform::localPosition() const {
    if (rect_) {
        Vector2 anchor = rect_->AnchorReference();
        Vector2 a = rect_->anchoredPosition();
        return {anchor.x + a.x, anchor.y + a.y, localPosition_.z};
    }
    return localPosition_;
}

// The inverse of localPosition(): with the anchor at (100, 50), a position of (130, 40) is stored
// as the anchored position (30, -10). linearKept_ stays set, since a move leaves the turn and
// scale part valid.
void Transform::SetLocalPosition(Vector3 position) {
    if (rect_) {
        Vector2 anchor = rect_->AnchorReference();
        rect_->anchoredPosition_ = {position.x - anchor.x, position.y - anchor.y};
    }
    localPosition_ = position;
    MarkWorldChanged();
}

Vector3 Transform::position() const {
    const GameObject* parent = owner_.parent();
    if (!parent) {
        return localPosition();
    }
    return parent->transform().localToWorldMatrix().MultiplyPoint(localPosition());
}

void Transform::SetPosition(Vector3 worldPosition) {
    const GameObject* parent = owner_.parent();
    if (!parent) {
        SetLocalPosition(worldPosition);
        return;
    }
    SetLocalPosition(parent->transform().worldToLocalMatrix().MultiplyPoint(worldPosition));
}

// The angles are stored as given, so 370 reads back as 370. linearKept_ is cleared here because
// MarkWorldChanged returns early when no matrix is kept.
void Transform::SetLocalEulerAngles(Vector3 degrees) {
    localEuler_ = degrees;
    localRotation_ = Quaternion::Euler(degrees);
    linearKept_ = false;
    MarkWorldChanged();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = rotation;
    localEuler_ = rotation.EulerAngles();
    linearKept_ = false;
    MarkWorldChanged();
}

Quaternion Transform::rotation() const {
    Quaternion world = localRotation_;
    // Each ancestor multiplies from the left, nearest first, so the root's turn is applied last.
    for (const GameObject* p = owner_.parent(); p; p = p->parent()) {
        world = p->transform().localRotation_ * world;
    }
    return world;
}

void Transform::SetRotation(const Quaternion& worldRotation) {
    const GameObject* parent = owner_.parent();
    // Solves parent × local = world for local, which is why the inverse stands on the left.
    SetLocalRotation(parent ? parent->transform().rotation().Inverse() * worldRotation
                            : worldRotation);
}

Vector3 Transform::lossyScale() const {
    Vector3 scale = localScale_;
    for (const GameObject* p = owner_.parent(); p; p = p->parent()) {
        scale = Vector3::Scale(p->transform().localScale_, scale);
    }
    return scale;
}

namespace {

// The parent's place enters the child's turn and scale part only as place × 0, which adds
// nothing while the place is a finite number.
bool FinitePlace(const Matrix4& world) {
    // m[3] is the column holding the place. Infinity or NaN times 0 gives NaN, which would spread
    // into the child's turn and scale columns.
    return std::isfinite(world.m[3][0]) && std::isfinite(world.m[3][1]) &&
           std::isfinite(world.m[3][2]) && std::isfinite(world.m[3][3]);
}

}  // namespace

// Tries the kept matrix, then a new place column on the kept turn and scale, then the full
// product. Although const, a read may fill the kept matrices of this object and its ancestors.
Matrix4 Transform::localToWorldMatrix() const {
    if (worldKept_) {
        return world_;
    }
    const GameObject* parent = owner_.parent();
    const Transform* above = parent ? &parent->transform() : nullptr;
    // Counts of two different parents can be equal, so the parent itself is compared as well.
    if (!rect_ && linearKept_ && parent == linearParent_) {
        if (!above) {
            world_.m[3][0] = localPosition_.x;
            world_.m[3][1] = localPosition_.y;
            world_.m[3][2] = localPosition_.z;
            world_.m[3][3] = 1;
            worldKept_ = true;
            return world_;
        }
        // The parent's kept matrix is read in place: a runner's holder keeps its own.
        if (!above->worldKept_) {
            (void)above->localToWorldMatrix();
        }
        const Matrix4& parentWorld = above->world_;
        // worldKept_ is tested again because a parent within the UI keeps nothing even after being
        // read. An equal count means the parent has at most moved since this object's last full
        // product.
        if (above->worldKept_ && above->linearChanges_ == linearParentChanges_ &&
            FinitePlace(parentWorld)) {
            // The last column of parent × local, summed in the product's own order.
            const float place[4] = {localPosition_.x, localPosition_.y, localPosition_.z, 1};
            // With a parent at x = 10 scaled by 2 and a local x of 3, the world x is 2 × 3 + 10 ×
            // 1 = 16.
            for (int r = 0; r < 4; ++r) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) {
                    sum += parentWorld.m[k][r] * place[k];
                }
                world_.m[3][r] = sum;
            }
            worldKept_ = true;
            return world_;
        }
    }
    Matrix4 local = Matrix4::Trs(localPosition(), localRotation_, localScale_);
    Matrix4 world = above ? above->localToWorldMatrix() * local : local;
    // The parent's matrix is kept only when its whole chain is outside the UI, so this one
    // may be kept exactly when the parent's is.
    if (!rect_ && (!above || above->worldKept_)) {
        world_ = world;
        worldKept_ = true;
        linearKept_ = !above || FinitePlace(above->world_);
        // The new count makes children holding the old one take the full product at their next
        // read.
        ++linearChanges_;
        linearParent_ = parent;
        linearParentChanges_ = above ? above->linearChanges_ : 0;
    }
    return world;
}

Matrix4 Transform::worldToLocalMatrix() const {
    if (worldInverseKept_) {
        return worldInverse_;
    }
    Matrix4 inverse = localToWorldMatrix().InverseAffine();
    // Tested after the call above, which may have just set it; an inverse is never kept without
    // its matrix, so dropping the two together is enough.
    if (worldKept_) {
        worldInverse_ = inverse;
        worldInverseKept_ = true;
    }
    return inverse;
}

// Several moves with no read between them walk the subtree once, as the later calls stop at the
// first test. Children keep their linearKept_ and notice a turned or scaled parent by its count.
void Transform::MarkWorldChanged() {
    if (!worldKept_) {
        return;
    }
    worldKept_ = false;
    worldInverseKept_ = false;
    ++worldChanges_;
    owner_.CollidersChanged();
    for (const auto& child : owner_.children_) {
        child->transform_.MarkWorldChanged();
    }
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_.scene().Reparent(owner_, parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::childCount() const {
    return owner_.childCount();
}

Transform* Transform::GetChild(std::size_t index) const {
    GameObject* child = owner_.GetChild(index);
    return child ? &child->transform() : nullptr;
}

// "Panel/Close" looks for "Panel" among the direct children, then "Close" among that one's. The
// first child with a matching name is taken without going back: a second "Panel" is not tried if
// the first has no "Close". An empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* at = &owner_;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : at->children()) {
            if (child->name() == name) {
                next = child.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == &owner_ ? nullptr : &const_cast<GameObject*>(at)->transform();
}

int Transform::GetSiblingIndex() const {
    auto& siblings = owner_.scene().SiblingsOf(owner_);
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &owner_) {
            return int(i);
        }
    }
    return -1;
}

// The index is the place after the move: in A B C D, moving A to 2 leaves B C D and then gives B C
// A D. Clamping to size - 1 keeps the insert within the list, which is one shorter by then.
void Transform::SetSiblingIndex(int index) {
    auto& siblings = owner_.scene().SiblingsOf(owner_);
    int from = GetSiblingIndex();
    if (from < 0) {
        return;
    }
    if (index < 0) {
        index = 0;
    }
    if (index >= int(siblings.size())) {
        index = int(siblings.size()) - 1;
    }
    // The pointer is moved out first, so erase removes an emptied slot and the object lives on.
    auto moving = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(moving));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(int(owner_.scene().SiblingsOf(owner_).size()) - 1);
}

}  // namespace engine
