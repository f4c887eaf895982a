#include "scene/build/GiftBoxBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "board/BlocksManager.h"
#include "board/Box.h"
#include "platform/engine/Animator.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LazyImage.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "scene/content/SpriteCache.h"

namespace scene_parts {

namespace {

// Sorting orders: a box stands among the dogs; its burst goes over everything on the board.
constexpr int BoxOrder = 4;
constexpr int BurstOrder = 6;

/// How large a box looks, world units, and how far above its middle the parachute hangs.
constexpr float BoxSize = 12.5f;
constexpr float CanopySize = 13;
constexpr float CanopyLift = 8.5f;
/// How far above the box's origin its picture stands, world units: its bottom then sits on
/// the middle of the card, like a dog's feet.
constexpr float PictureLift = 3.2f;

/// Shows the open box once the box's animator says "isOpen", with a burst of light.
class GiftBoxLook : public engine::Component {
public:
    std::string openSprite;
    engine::Handle<engine::Particles> burst;

    void Update(float dt) override {
        if (shownOpen_) {
            return;
        }
        auto* animator = gameObject().GetComponent<engine::Animator>();
        if (!animator || !animator->GetBool("isOpen")) {
            return;
        }
        shownOpen_ = true;
        if (auto* picture = gameObject().GetComponent<engine::SpriteRenderer>()) {
            picture->SetSprite(openSprite);
        }
        if (auto* effect = burst.Get()) {
            effect->Play();
        }
    }

private:
    bool shownOpen_ = false;
};

/// The box object's scale in the world on a block: the block's scale times the box's own. The
/// box is turned a quarter about x, so its own z points up the block.
engine::Vector3 WorldScale(engine::Vector3 boxScale) {
    return engine::Vector3::Scale(BlocksManager::BLOCKSCALE, boxScale);
}

/// A picture that keeps upright and looks `worldSize` large under an object of `scale`.
engine::SpriteRenderer& Picture(engine::GameObject& object, std::string_view path, float worldSize,
                                engine::Vector3 scale, int order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(path);
    renderer.size = {worldSize / scale.x, worldSize / scale.y};
    renderer.sortingOrder = order;
    renderer.followRotation = false;
    return renderer;
}

void BuildBox(engine::GameObject& root, bool airDrop) {
    engine::Scene& scene = root.scene();
    root.SetTag("Box");
    auto& box = root.AddComponent<Box>();
    box.fallSeconds = airDrop ? 1.6f : 0.45f;
    // About the size of a dog's box once on its block, whichever way it is scaled.
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.SetCenter({0, 0, 2.5f});
    collider.SetSize({7, 7, 7});
    collider.SetTrigger(true);

    const engine::Vector3 own =
        airDrop ? BlocksManager::BOXCALE : engine::Vector3{0.8f, 0.8f, 1.8f};
    const engine::Vector3 world = WorldScale(own);
    // Child positions are in the box's own space, where z is up the block.
    const float up = world.z * BlocksManager::BLOCKSCALE.y / BlocksManager::BLOCKSCALE.z;

    engine::GameObject& model = scene.CreateObject("Model", &root);
    model.transform().SetLocalPosition({0, 0, PictureLift / up});
    model.AddComponent<engine::Animator>();
    auto& look = model.AddComponent<GiftBoxLook>();
    // Every gift box has one look, the red box with the gold ribbon the reward windows show;
    // an air drop is told apart by its parachute alone.
    look.openSprite = "Sprites/GiftBox/RewardOpen";
    Picture(model, "Sprites/GiftBox/Reward", BoxSize, world, BoxOrder);

    engine::GameObject& burst = scene.CreateObject("Burst", &model);
    auto& particles = burst.AddComponent<engine::Particles>();
    particles.duration = 1;
    Picture(burst, "Sprites/Fx/Sparkle", 1.6f * BoxSize, world, BurstOrder).color = {1, 0.92f, 0.5f,
                                                                                     1};
    burst.GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
    look.burst = engine::Handle<engine::Particles>(&particles);

    if (airDrop) {
        engine::GameObject& canopy = scene.CreateObject("Parachute", &root);
        canopy.transform().SetLocalPosition({0, 0, (PictureLift + CanopyLift) / up});
        Picture(canopy, "Sprites/GiftBox/Parachute", CanopySize, world, BoxOrder);
        box.parachute = engine::Handle<engine::GameObject>(&canopy);
    }
}

}  // namespace

void RegisterGiftBoxTemplates(engine::Resources& resources) {
    for (const content::LazySprite& sprite : content::SpriteCache::GiftBoxes()) {
        resources.RegisterSprite(sprite.path, sprite.image);
    }
    resources.RegisterTemplate("Prefabs/box",
                               [](engine::GameObject& root) { BuildBox(root, false); });
    resources.RegisterTemplate("Prefabs/box_normal",
                               [](engine::GameObject& root) { BuildBox(root, true); });
}

}  // namespace scene_parts
