#include <string>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "board/Build.h"
#include "platform/engine/Animator.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/SpriteRenderer.h"
#include "scene/anim/UnitAwayLook.h"
#include "scene/anim/UnitLift.h"
#include "scene/build/SceneParts.h"
#include "scene/content/ContentLibrary.h"

namespace scene_parts {

namespace {

// Sorting orders of the board's sprites, back to front.
constexpr int BlockOrder = 0;
constexpr int FloorOrder = 1;
constexpr int FrameOrder = 2;
constexpr int ShadowOrder = 3;
constexpr int UnitOrder = 4;
constexpr int LiftedUnitOrder = 5;
constexpr int EffectOrder = 6;

// How large the board's pictures look, world units. A block's pitch is 18 both ways; its card
// leaves a narrow gap to its neighbours and the dog on it is big enough to tell its level.
constexpr engine::Vector2 CardSize{16.4f, 13.6f};
constexpr engine::Vector2 FrameSize{17.4f, 14.6f};
constexpr engine::Vector2 FloorSize{10, 7.5f};
constexpr engine::Vector2 ArrivalSize{15, 15};
constexpr engine::Vector2 DogSize{13, 13};
constexpr engine::Vector2 ExpEffectSize{8, 8};
/// The shadow a lifted dog casts on the spot it will come down on.
constexpr engine::Vector2 ShadowSize{10, 4.5f};
/// Height of the dog's picture above its unit, in the unit's own (scaled) units: its feet then
/// stand on the middle of the card.
constexpr float DogLift = 0.95f;
/// The away badge: its size in world units, above the dog's head in the unit's own units.
constexpr engine::Vector2 AwayBadgeSize{5.5f, 5.5f};
constexpr float AwayBadgeLift = 1.5f;
constexpr int AwayBadgeOrder = 5;

/// A picture that keeps upright on the screen and looks `worldSize` large on an object whose
/// own and parents' scales multiply to `scale`: the blocks and units are scaled and turned by
/// the board, their cards and dogs still stand straight.
engine::SpriteRenderer& Sprite(engine::GameObject& object, std::string_view path,
                               engine::Vector2 worldSize, engine::Vector3 scale, int order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(path);
    renderer.size = {worldSize.x / scale.x, worldSize.y / scale.y};
    renderer.sortingOrder = order;
    renderer.followRotation = false;
    return renderer;
}

/// A block: its four own children are the highlight frame, the floor, the arrival effect (the
/// third child, which a new unit shows) and the block's base.
void BuildBlock(engine::GameObject& root) {
    engine::Scene& scene = root.scene();
    root.SetTag("Block");
    auto& block = root.AddComponent<Block>();
    auto& box = root.AddComponent<engine::BoxCollider>();
    // Small enough that the turned block's bounds stay clear of its neighbours.
    box.SetCenter({0, 0, 0});
    box.SetSize({6, 2, 6});

    const engine::Vector3 scale = BlocksManager::BLOCKSCALE;
    engine::GameObject& frame = scene.CreateObject("LightFrame", &root);
    Sprite(frame, "Sprites/BlockHighlight", FrameSize, scale, FrameOrder);
    frame.SetActive(false);
    block.lightFrame = engine::Handle<engine::GameObject>(&frame);

    engine::GameObject& ground = scene.CreateObject("Ground", &root);
    Sprite(ground, "Sprites/BlockFloorIdle", FloorSize, scale, FloorOrder);
    block.ground = engine::Handle<engine::GameObject>(&ground);

    engine::GameObject& arrival = scene.CreateObject("ArrivalEffect", &root);
    auto& sparkle = arrival.AddComponent<engine::Particles>();
    sparkle.duration = 1.5f;
    sparkle.playOnAwake = true;
    Sprite(arrival, "Sprites/Fx/Sparkle", ArrivalSize, scale, EffectOrder).color = {1, 0.9f, 0.45f,
                                                                                    0.9f};
    arrival.SetActive(false);

    engine::GameObject& base = scene.CreateObject("Base", &root);
    Sprite(base, "Sprites/Block", CardSize, scale, BlockOrder);
}

/// The ghost dog and loop badge of a unit whose runner is out. The badge is created before the
/// model so that the model stays the unit's last child, where the runner code looks for it.
void AddAwayLook(engine::GameObject& root, engine::SpriteRenderer& dog);

/// A unit of one level: the Build component with its level, a trigger box and a sleeping body,
/// the pick-up animation, and the model (animator and dog sprite) as its child.
void BuildUnit(engine::GameObject& root, int level) {
    engine::Scene& scene = root.scene();
    root.SetTag("Build");
    auto& unit = root.AddComponent<Build>();
    unit.level = level;
    unit.m = &scene.resources().LoadSprite("Sprites/BlockFloorIdle");
    unit.n = &scene.resources().LoadSprite("Sprites/BlockFloorRun");
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetCenter(Build::ColliderCenter);
    box.SetSize(Build::ColliderSize);
    box.SetTrigger(true);
    root.AddComponent<engine::Rigidbody>().Sleep();
    root.AddComponent<engine::Animation>().AddClip("PickUp", 0.6f, true);

    engine::GameObject& model = scene.CreateObject("Model", &root);
    model.AddComponent<engine::Animator>().Play("Idle");
    auto& dog = Sprite(model, content::DogSpritePath(level), DogSize,
                       engine::Vector3::Scale(BlocksManager::BLOCKSCALE, BlocksManager::BUILDSCALE),
                       UnitOrder);
    model.transform().SetLocalPosition({0, DogLift, 0});

    engine::GameObject& shadow = scene.CreateObject("Shadow", &root);
    Sprite(shadow, "Sprites/Fx/Trail", ShadowSize,
           engine::Vector3::Scale(BlocksManager::BLOCKSCALE, BlocksManager::BUILDSCALE),
           ShadowOrder)
        .color = {0.05f, 0.08f, 0.12f, 0.45f};
    shadow.SetActive(false);
    auto& lift = root.AddComponent<UnitLift>();
    lift.model = engine::Handle<engine::GameObject>(&model);
    lift.shadow = engine::Handle<engine::GameObject>(&shadow);
    lift.liftedOrder = LiftedUnitOrder;
    AddAwayLook(root, dog);
}

void AddAwayLook(engine::GameObject& root, engine::SpriteRenderer& dog) {
    engine::Scene& scene = root.scene();
    auto& look = root.AddComponent<UnitAwayLook>();
    look.dog = engine::Handle<engine::SpriteRenderer>(&dog);
    engine::GameObject& badge = scene.CreateObject("AwayBadge", &root);
    const engine::Vector3 scale =
        engine::Vector3::Scale(BlocksManager::BLOCKSCALE, BlocksManager::BUILDSCALE);
    Sprite(badge, "Sprites/AwayBadge", AwayBadgeSize, scale, AwayBadgeOrder);
    badge.transform().SetLocalPosition({0, AwayBadgeLift, 0});
    badge.SetActive(false);
    // The model is the unit's last child; the badge goes before it.
    badge.transform().SetAsFirstSibling();
    look.badge = engine::Handle<engine::GameObject>(&badge);
}

}  // namespace

void RegisterBoardTemplates(engine::Resources& resources) {
    resources.RegisterTemplate("Prefabs/Block", BuildBlock);
    for (int level = 1; level <= Build::maxLevel; ++level) {
        resources.RegisterTemplate("Prefabs/BUILD/Build" + std::to_string(level),
                                   [level](engine::GameObject& root) { BuildUnit(root, level); });
    }
}

engine::GameObject& BuildBoard(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("BlocksManager");
    auto& board = root.AddComponent<BlocksManager>();
    engine::GameObject& effect = scene.CreateObject("ExpEffect", &root);
    Sprite(effect, "Sprites/Fx/Star", ExpEffectSize, {1, 1, 1}, EffectOrder).color = {1, 0.85f,
                                                                                      0.3f, 1};
    effect.SetActive(false);
    board.expEffect = engine::Handle<engine::GameObject>(&effect);
    return root;
}

}  // namespace scene_parts
