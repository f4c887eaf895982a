#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {

class GameObject;
class RectTransform;

/// Position, rotation and scale of a GameObject relative to its parent. World = parent world ×
/// local. Rotations are Euler angles in degrees (see Quaternion). Objects under a Canvas live in
/// canvas pixel space (x right, y up, origin at the canvas's bottom-left) instead of the 3D world.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 position);
    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);

    /// The Euler angles last set (or derived from the last rotation set), in degrees.
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 degrees);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        localScale_ = scale;
        linearKept_ = false;
        MarkWorldChanged();
    }
    /// The product of the scales up the parent chain (exact without rotated non-uniform scale).
    Vector3 lossyScale() const;

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const {
        return localToWorldMatrix().MultiplyPoint(local);
    }
    Vector3 InverseTransformPoint(Vector3 world) const {
        return worldToLocalMatrix().MultiplyPoint(world);
    }
    /// The local +z axis in world space.
    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }

    Transform* parent() const;
    /// Moves this object under `parent` (nullptr: to the scene's roots) as its last child. With
    /// worldPositionStays the object keeps its world place, rotation and scale; otherwise it
    /// keeps its local values and moves with its new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform* GetChild(std::size_t index) const;
    /// A descendant by name or by a path of names ("Panel/Close"), active or not; or nullptr.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// The object's RectTransform when it is a UI element, else nullptr.
    RectTransform* rectTransform() const { return rect_; }

    /// The world matrix is kept, and stays as it is while worldChanges() keeps its value.
    bool worldKept() const { return worldKept_; }
    /// Counts the times a kept world matrix was dropped because this object or an ancestor
    /// changed.
    std::uint32_t worldChanges() const { return worldChanges_; }
    /// Counts the times the turn and scale part of the kept world matrix (its first three
    /// columns) was worked out anew: while it keeps its value, only the place has changed.
    std::uint32_t linearChanges() const { return linearChanges_; }

private:
    friend class RectTransform;
    friend class Scene;
    /// Forgets the kept world matrices of this object and of everything below it.
    void MarkWorldChanged();

    GameObject& owner_;
    Vector3 localPosition_;
    Vector3 localEuler_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    RectTransform* rect_ = nullptr;
    // The world matrix (and its inverse) is kept between reads until this object or an
    // ancestor moves, turns, scales or changes parent. A kept matrix implies kept matrices all
    // the way up, so forgetting can stop at the first object that holds none. UI elements keep
    // nothing: their place also follows their parents' sizes and the screen.
    mutable Matrix4 world_;
    mutable Matrix4 worldInverse_;
    mutable bool worldKept_ = false;
    mutable bool worldInverseKept_ = false;
    std::uint32_t worldChanges_ = 0;
    // The turn and scale part of world_ (its first three columns) holds while the object keeps
    // its own turn and scale and its parent keeps the world matrix it had then: a runner that
    // only moves has just its place worked out again, with the same sums as the full product.
    // linearChanges_ counts the times world_ was worked out whole (its turn and scale part
    // may then differ), linearParentChanges_ is the parent's count when this one was.
    mutable const GameObject* linearParent_ = nullptr;
    mutable std::uint32_t linearChanges_ = 0;
    mutable std::uint32_t linearParentChanges_ = 0;
    mutable bool linearKept_ = false;
};

}  // namespace engine
