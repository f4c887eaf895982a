/*
 * Finds the box among a block's child objects, then searches across its collider for a screen
 * point where a press would land on it. The search uses draw lists collected during the call, so a
 * returned point holds only while the scene and camera stay as they were.
 */
#include "scene/script/BoxPointer.h"

#include <vector>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "board/Box.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/EventSystem.h"

namespace box_pointer {

// A box already queued for destruction can still be among the children, so it is passed over; a
// missing board or block gives nullptr.
Box* BoxOnBlock(engine::Scene& scene, int index) {
    auto* board = scene.FindObjectOfType<BlocksManager>();
    Block* block = board ? board->BlockAt(index) : nullptr;
    if (!block) {
        return nullptr;
    }
    for (const auto& child : block->gameObject().children()) {
        if (auto* box = child->GetComponent<Box>(); box && !child->IsDestroyQueued()) {
            return box;
        }
    }
    return nullptr;
}

std::optional<engine::Vector2> BoxScreenPoint(engine::Scene& scene, int index) {
    Box* box = BoxOnBlock(scene, index);
    engine::Camera* camera = scene.MainCamera();
    auto* collider = box ? box->GetComponent<engine::BoxCollider>() : nullptr;
    if (!collider || !camera) {
        return std::nullopt;
    }
    engine::Vector3 min, max;
    collider->WorldBounds(min, max);
    // The scene stands still while the spots are tried: both lists are collected once.
    std::vector<engine::WorldDrawItem> world;
    std::vector<engine::UiDrawItem> ui;
    engine::DrawLists lists;
    lists.CollectWorld(scene, world);
    lists.CollectUi(scene, ui);
    // From the middle of the box outwards, the first point that nothing else covers.
    const float steps[] = {0, 0.2f, -0.2f, 0.35f, -0.35f};
    for (float dy : steps) {
        for (float dx : steps) {
            // Offsets are fractions of the full size: for x from 2 to 4 the middle is 3 and a dx
            // of 0.35 gives 3.7, so the samples stay inside the bounds.
            engine::Vector3 p{(min.x + max.x) / 2 + (max.x - min.x) * dx,
                              (min.y + max.y) / 2 + (max.y - min.y) * dy, (min.z + max.z) / 2};
            engine::Vector3 s = camera->WorldToScreenPoint(p);
            engine::Vector2 at{s.x, s.y};
            // Both tests must pass: no UI item at the point, and this box's own collider as the
            // world hit.
            if (engine::EventSystem::RaycastUi(ui, at) == nullptr &&
                scene.eventSystem().RaycastWorld(world, at) == collider) {
                return at;
            }
        }
    }
    return std::nullopt;
}

}  // namespace box_pointer
