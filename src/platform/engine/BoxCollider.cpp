/*
 * Works out a collider's world box and its body afresh on each call, from the object's transform
 * and its parents.
 */
#include "platform/engine/BoxCollider.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace engine {

void BoxCollider::WorldBounds(Vector3& min, Vector3& max) const {
    Matrix4 world = transform().localToWorldMatrix();
    Vector3 c = world.MultiplyPoint(center);
    // The half extents of the transformed box: |M| × half size, column by column.
    Vector3 h = size * 0.5f;
    Vector3 e;
    // The first index of m is the local axis. Absolute values keep turned axes from cancelling:
    // size {2, 4, 2} turned 90° about z has h = {1, 2, 1} and gives e = {2, 1, 1}.
    e.x = std::fabs(world.m[0][0]) * h.x + std::fabs(world.m[1][0]) * h.y +
          std::fabs(world.m[2][0]) * h.z;
    e.y = std::fabs(world.m[0][1]) * h.x + std::fabs(world.m[1][1]) * h.y +
          std::fabs(world.m[2][1]) * h.z;
    e.z = std::fabs(world.m[0][2]) * h.x + std::fabs(world.m[1][2]) * h.y +
          std::fabs(world.m[2][2]) * h.z;
    min = c - e;
    max = c + e;
}

Rigidbody* BoxCollider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

}  // namespace engine
