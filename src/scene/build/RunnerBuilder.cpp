/*
 * Supplies the build functions behind the runner, dog and coin pop-up templates. Registration
 * pairs a template name with a function and builds no object itself; the function later receives
 * an empty root and adds its components and children. Runner and dog are separate templates, so
 * one runner body serves whichever dog level is put inside it.
 */
#include "scene/build/RunnerBuilder.h"

#include <string>

#include "board/Role.h"
#include "platform/engine/Animator.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Trail.h"
#include "scene/build/SceneParts.h"
#include "scene/build/UiFactory.h"
#include "scene/content/ContentLibrary.h"
#include "ui/CoinPopUp.h"

namespace scene_parts {

namespace {

using namespace ui_factory;

// Above the track's pictures (-3 to -1) and below its effects and the balloon (6).
constexpr int RunnerOrder = 5;
/// The runner's box, in its own space (the runner is scaled by 4): wide enough that a runner at
/// full boost cannot step over the finish between two physics steps.
constexpr engine::Vector3 RunnerBoxCenter{0, 0.5f, 0};
// At scale 4 the box is 6 world units long. The finish box is 2 deep, so they overlap along 8
// units of travel.
constexpr engine::Vector3 RunnerBoxSize{1.5f, 1.5f, 1.5f};

void BuildRunner(engine::GameObject& root) {
    engine::Scene& scene = root.scene();
    root.AddComponent<Role>();
    auto& track = root.AddComponent<engine::Animator>();
    track.Play("Run");
    track.SetBool("isReturn", false);
    // SetContactLayers leaves this layer in contact with the finish layer but not with layer 0 or
    // other runners.
    root.SetLayer(scene_parts::RunnerLayer);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetCenter(RunnerBoxCenter);
    box.SetSize(RunnerBoxSize);
    box.SetTrigger(true);
    root.AddComponent<engine::Rigidbody>();

    engine::GameObject& holder = scene.CreateObject("SpeedTrail", &root);
    engine::GameObject& line = scene.CreateObject("Trail", &holder);
    auto& trail = line.AddComponent<engine::Trail>();
    trail.time = 0.4f;
    trail.width = 1.5f;
    holder.SetActive(false);
}

void BuildDog(engine::GameObject& root, int level) {
    auto& legs = root.AddComponent<engine::Animator>();
    legs.Play("Idle");
    legs.SetBool("isReturn", false);
    // Under a scale of 4 × 12 = 48, the size below comes to about 7.7 by 9.6 world units.
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(content::DogSpritePath(level));
    // The dog sits inside a runner scaled 4 × 12.
    sprite.size = {0.16f, 0.2f};
    sprite.sortingOrder = RunnerOrder;
}

void BuildCoinPopUp(engine::GameObject& root) {
    engine::Scene& scene = root.scene();
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({220, 56});
    engine::GameObject& text = Element(scene, root, "Text", {Center, {24, 0}, {170, 50}});
    Text(text, "0", 34, engine::Label::Alignment::Left, {1, 0.85f, 0.3f, 1});
    engine::GameObject& icon = Element(scene, root, "Icon", {Left, {24, 0}, {44, 44}});
    Image(icon, "Sprites/Icons/Coin").raycastTarget = false;
    root.AddComponent<CoinPopUp>();
}

}  // namespace

void RegisterRunnerTemplates(engine::Resources& resources) {
    resources.RegisterTemplate("Prefabs/Role", BuildRunner);
    // Levels count from 1 and MeshName from 0, so level 1 takes MeshName[0]. The lambda copies the
    // level because it runs after the loop has ended.
    for (int level = 1; level <= int(Role::MeshName.size()); ++level) {
        resources.RegisterTemplate("Dogs/Prefab/" + Role::MeshName[std::size_t(level - 1)],
                                   [level](engine::GameObject& root) { BuildDog(root, level); });
    }
    resources.RegisterTemplate("Prefabs/UI/coin", BuildCoinPopUp);
}

}  // namespace scene_parts
