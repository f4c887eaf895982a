#include "platform/engine/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    Changed();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    extentsKept_ = false;
    Changed();
}

void BoxCollider::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    Changed();
}

void BoxCollider::Changed() {
    // A collider is attached as it is made (AddComponent), so it always has its object.
    gameObject().CollidersChanged();
}

Vector3 BoxCollider::Extents(const Matrix4& world, Vector3 size) {
    // The half extents of the transformed box: |M| × half size, column by column.
    Vector3 h = size * 0.5f;
    Vector3 e;
    e.x = std::fabs(world.m[0][0]) * h.x + std::fabs(world.m[1][0]) * h.y +
          std::fabs(world.m[2][0]) * h.z;
    e.y = std::fabs(world.m[0][1]) * h.x + std::fabs(world.m[1][1]) * h.y +
          std::fabs(world.m[2][1]) * h.z;
    e.z = std::fabs(world.m[0][2]) * h.x + std::fabs(world.m[1][2]) * h.y +
          std::fabs(world.m[2][2]) * h.z;
    return e;
}

void BoxCollider::WorldBounds(Vector3& min, Vector3& max) const {
    Matrix4 world = transform().localToWorldMatrix();
    Vector3 c = world.MultiplyPoint(center_);
    Vector3 e = Extents(world, size_);
    min = c - e;
    max = c + e;
}

Rigidbody* BoxCollider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

}  // namespace engine
