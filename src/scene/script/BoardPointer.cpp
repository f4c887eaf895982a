#include "scene/script/BoardPointer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "board/Build.h"
#include "core/GlobalKeyValue.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/SpriteRenderer.h"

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
    auto* box = unit ? unit->GetComponent<engine::BoxCollider>() : nullptr;
    // The dog's picture is on the unit's model; badges and shadows beside it do not count.
    engine::GameObject* model = unit ? unit->gameObject().FindChild("Model") : nullptr;
    auto* picture = model ? model->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!box || !picture) {
        return std::nullopt;
    }
    // The scene stands still while the spots are tried: both lists are collected once.
    std::vector<engine::WorldDrawItem> items;
    std::vector<engine::UiDrawItem> ui;
    engine::DrawLists lists;
    lists.CollectWorld(scene, items);
    lists.CollectUi(scene, ui);
    auto drawn = std::find_if(items.begin(), items.end(),
                              [picture](const auto& item) { return item.renderer == picture; });
    if (drawn == items.end()) {
        return std::nullopt;
    }
    // Presses reach what is drawn on top: the dog in the row in front may cover part of this
    // one. Look for a spot of the dog's picture that a press reaches, from its centre outwards.
    constexpr int Steps = 4;
    for (int ring = 0; ring <= Steps; ++ring) {
        for (int i = -ring; i <= ring; ++i) {
            for (int j = -ring; j <= ring; ++j) {
                if (std::max(std::abs(i), std::abs(j)) != ring) {
                    continue;
                }
                engine::Vector2 at{drawn->screen.x + drawn->size.x * 0.4f * float(i) / Steps,
                                   drawn->screen.y + drawn->size.y * 0.4f * float(j) / Steps};
                if (engine::EventSystem::RaycastUi(ui, at) == nullptr &&
                    scene.eventSystem().RaycastWorld(items, at) == box) {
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
    // The held unit follows the point of its own height plane under the pointer, shifted by
    // where it was grabbed: aim at the point of that plane that carries it over the target.
    auto grabbed = camera->ScreenPointOnPlaneY(press, from.y);
    if (!grabbed) {
        return std::nullopt;
    }
    engine::Vector3 aim = target - (from - *grabbed);
    aim.y = from.y;
    engine::Vector3 s = camera->WorldToScreenPoint(aim);
    return engine::Vector2{s.x, s.y};
}

}  // namespace board_pointer
