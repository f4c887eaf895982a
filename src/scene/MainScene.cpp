#include "scene/MainScene.h"

#include <memory>
#include <string>
#include <vector>

#include "core/i18n.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/LazyImage.h"
#include "platform/engine/UiImage.h"
#include "scene/build/AdsBuilder.h"
#include "scene/build/CtarvoCPEBuilder.h"
#include "scene/build/FeedbackBuilder.h"
#include "scene/build/GiftBoxBuilder.h"
#include "scene/build/GuideBuilder.h"
#include "scene/build/LevelUpBuilder.h"
#include "scene/build/MoreGameBuilder.h"
#include "scene/build/MoreLayerBuilder.h"
#include "scene/build/OfferwallBuilder.h"
#include "scene/build/OfflineWindowBuilder.h"
#include "scene/build/QuitBuilder.h"
#include "scene/build/RankBuilder.h"
#include "scene/build/RewardsBuilder.h"
#include "scene/build/RunnerBuilder.h"
#include "scene/build/SaveNoticeBuilder.h"
#include "scene/build/SceneParts.h"
#include "scene/build/ShopBuilder.h"
#include "scene/content/SpriteCache.h"
#include "services/SoundManager.h"

namespace {

// The camera: pitch in degrees below the horizon, vertical field of view in degrees.
// A narrow lens from far away keeps the far rows nearly as large as the near ones; the road's
// near side spans the screen's width and its far side sits just below the income line.
constexpr float CameraPitch = 54;
constexpr float CameraFieldOfView = 36;
constexpr engine::Vector3 CameraPosition{11, 175, -150.5f};
// The dogs play in a park: its lawn lies behind the world and fills a wide window's sides.
constexpr const char* BackdropSprite = "Sprites/Park";

std::shared_ptr<engine::Resources>& SharedResources() {
    static std::shared_ptr<engine::Resources> shared;
    return shared;
}

}  // namespace

void RegisterMainSceneResources(engine::Resources& resources) {
    for (const content::LazySprite& sprite : content::SpriteCache::Main()) {
        resources.RegisterSprite(sprite.path, sprite.image);
    }
    scene_parts::RegisterBoardTemplates(resources);
    scene_parts::RegisterTrackTemplates(resources);
    scene_parts::RegisterHudTemplates(resources);
    scene_parts::RegisterShopTemplates(resources);
    scene_parts::RegisterRewardTemplates(resources);
    scene_parts::RegisterRunnerTemplates(resources);
    scene_parts::RegisterRankTemplates(resources);
    scene_parts::RegisterGiftBoxTemplates(resources);
    scene_parts::RegisterFeedbackTemplates(resources);
    // The typeface with Arabic letters that labels on an Arabic device are drawn in.
    resources.RegisterFont("arabicfont");
}

std::vector<std::shared_ptr<const engine::LazyImage>> MainScenePictures() {
    std::vector<std::shared_ptr<const engine::LazyImage>> pictures;
    for (const content::LazySprite& sprite : content::SpriteCache::Main()) {
        pictures.push_back(sprite.image);
    }
    return pictures;
}

std::shared_ptr<const engine::LazyImage> MainSceneBackdrop() {
    for (const content::LazySprite& sprite : content::SpriteCache::Main()) {
        if (sprite.path == BackdropSprite) {
            return sprite.image;
        }
    }
    return nullptr;
}

std::shared_ptr<engine::Resources> MainSceneResources() {
    std::shared_ptr<engine::Resources>& shared = SharedResources();
    if (!shared) {
        shared = std::make_shared<engine::Resources>();
        RegisterMainSceneResources(*shared);
    }
    return shared;
}

void ResetMainSceneResources() {
    SharedResources().reset();
    content::SpriteCache::Reset();
}

void BuildMainScene(engine::Scene& scene) {
    if (!scene.resources().HasTemplate("Prefabs/Block")) {
        RegisterMainSceneResources(scene.resources());
    }
    // Labels find their Arabic font among this scene's resources; the lookup holds them weakly,
    // so it answers "none" once the scene and its resources are gone.
    i18n::FontExists =
        [weak = std::weak_ptr<engine::Resources>(scene.sharedResources())](std::string_view name) {
            const std::shared_ptr<engine::Resources> resources = weak.lock();
            return resources && resources->HasFont(name);
        };
    // Nothing wakes before the whole scene stands; the main loop is created last so that its
    // start-up finds every manager and HUD object in place.
    scene.BeginBatch();
    scene_parts::BuildCamera(scene);
    scene_parts::SetContactLayers(scene);
    scene_parts::WorldObjects world;
    world.board = &scene_parts::BuildBoard(scene);
    scene_parts::BuildTrack(scene, world);
    const scene_parts::HudParts hud = scene_parts::BuildHud(scene, world);
    engine::GameObject& canvas = hud.canvas;
    scene_parts::BuildOfferwall(scene, canvas, hud.offers);
    scene_parts::BuildAds(scene, world, hud.balloonPage);
    scene_parts::BuildMoreLayer(scene, canvas, hud.more);
    scene_parts::BuildCtarvoCPE(scene, canvas, hud.cpe);
    scene_parts::BuildMoreGame(scene, canvas);
    // What the player must hear about their save stands above the windows.
    scene_parts::BuildSaveNotice(scene, canvas);
    // The quit question stands above every other window.
    scene_parts::BuildQuitDialog(scene, canvas);
    scene_parts::AddHudFeedback(hud.hud, hud.quickBuy, hud.coins);

    scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    engine::GameObject& loop = scene.CreateObject("PlaneGameManager");
    auto& manager = loop.AddComponent<PlaneGameManager>();
    manager.ballon = engine::Handle<engine::GameObject>(world.balloon);
    manager.Black = engine::Handle<engine::UiImage>(&hud.black);
    scene_parts::BuildBoardHand(scene, canvas, manager);
    // A notice is read over whatever window is open, the quit question and the coach included.
    hud.warning.transform().SetAsLastSibling();
    scene.EndBatch();
}

namespace scene_parts {

void BuildCamera(engine::Scene& scene) {
    // Looking down at the board from behind its near edge: the whole loop of the track, the
    // runner places, the trash bin and fifteen blocks fit between the top bar and the bottom
    // bar of the HUD.
    engine::GameObject& camera = scene.CreateObject("Main Camera");
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.fieldOfView = CameraFieldOfView;
    lens.backgroundSprite = BackdropSprite;
    lens.backgroundColor = {0.42f, 0.7f, 0.32f, 1};
    camera.transform().SetLocalPosition(CameraPosition);
    camera.transform().SetLocalEulerAngles({CameraPitch, 0, 0});
}

}  // namespace scene_parts
