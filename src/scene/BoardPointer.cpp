#include "scene/BoardPointer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "board/Build.h"
#include "core/GlobalKeyValue.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EventSystem.h"

namespace board_pointer {

Build* UnitOnBlock(engine::Scene& scene, int index) {
    auto* board = scene.FindObjectOfType<BlocksManager>();
    Block* block = board ? board->BlockAt(index) : nullptr;
    if (!block) {
        return nullptr;
    }
    for (const auto& child : block->gameObject().children()) {
        if (auto* unit = child->GetComponent<Build>(); unit && !child->IsDestroyQueued()) {
            return unit;
        }
    }
    return nullptr;
}

std::optional<engine::Vector2> UnitScreenPoint(engine::Scene& scene, int index) {
    Build* unit = UnitOnBlock(scene, index);
    engine::Camera* camera = scene.MainCamera();
    auto* box = unit ? unit->GetComponent<engine::BoxCollider>() : nullptr;
    if (!unit || !camera || !box) {
        return std::nullopt;
    }
    // A tall unit in the row in front may cover the middle of this one: look for a spot of the
    // unit's box that a press reaches, from its centre outwards.
    engine::Vector3 min, max;
    box->WorldBounds(min, max);
    constexpr int Steps = 4;
    for (int ring = 0; ring <= Steps; ++ring) {
        for (int i = -ring; i <= ring; ++i) {
            for (int j = -ring; j <= ring; ++j) {
                if (std::max(std::abs(i), std::abs(j)) != ring) {
                    continue;
                }
                engine::Vector3 p{(min.x + max.x) / 2 + (max.x - min.x) * 0.45f * i / Steps,
                                  (min.y + max.y) / 2 + (max.y - min.y) * 0.45f * j / Steps,
                                  (min.z + max.z) / 2};
                engine::Vector3 s = camera->WorldToScreenPoint(p);
                engine::Vector2 at{s.x, s.y};
                if (scene.eventSystem().RaycastUi(at) == nullptr &&
                    scene.eventSystem().RaycastWorld(at) == box) {
                    return at;
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<engine::Vector3> TargetPoint(engine::Scene& scene, std::string_view target) {
    if (target == "start" || target == "trash") {
        engine::GameObject* object = scene.FindWithTag(target == "start" ? "Start" : "Trash");
        if (!object) {
            return std::nullopt;
        }
        return object->transform().position();
    }
    int index = 0;
    if (!ParseInt(target, index)) {
        return std::nullopt;
    }
    auto* board = scene.FindObjectOfType<BlocksManager>();
    Block* block = board ? board->BlockAt(index) : nullptr;
    if (!block) {
        return std::nullopt;
    }
    // Where a unit standing on the block rests.
    return block->transform().TransformPoint(engine::Vector3{0, 2.5f, 0});
}

std::optional<engine::Vector2> DropScreenPoint(engine::Scene& scene, engine::Vector3 from,
                                               engine::Vector2 press, engine::Vector3 target) {
    engine::Camera* camera = scene.MainCamera();
    if (!camera) {
        return std::nullopt;
    }
    // The held unit follows the world point at its press depth under the pointer, shifted by
    // where it was grabbed and flattened onto the ground: aim at the point above or below the
    // target that lies at that depth.
    float depth = camera->WorldToScreenPoint(from).z;
    engine::Vector3 grab = from - camera->ScreenToWorldPoint({press.x, press.y, depth});
    engine::Vector3 aim = target - grab;
    engine::Vector3 eye = camera->transform().position();
    engine::Vector3 f = camera->transform().forward();
    if (std::fabs(f.y) < 1e-4f) {
        return std::nullopt;
    }
    aim.y = eye.y + (depth - f.x * (aim.x - eye.x) - f.z * (aim.z - eye.z)) / f.y;
    engine::Vector3 s = camera->WorldToScreenPoint(aim);
    return engine::Vector2{s.x, s.y};
}

}  // namespace board_pointer
