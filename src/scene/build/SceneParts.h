#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiImage.h"
#include "scene/build/FeedbackBuilder.h"

/// The areas of the main scene, each built in its own file. MainScene.cpp calls them in order.
namespace scene_parts {

/// The world objects the HUD and the managers refer to.
struct WorldObjects {
    engine::GameObject* board = nullptr;          // "BlocksManager"
    engine::GameObject* track = nullptr;          // "Track"
    engine::GameObject* start = nullptr;          // "Track/Start", tag "Start"
    engine::GameObject* reward = nullptr;         // "Track/Reward", tag "Reward"
    engine::GameObject* trash = nullptr;          // "Trash", tag "Trash"
    engine::GameObject* objectManager = nullptr;  // "ObjectManager", tag "ObjectManager"
    engine::GameObject* pathCapacity = nullptr;   // "Track/CapacityAnchor/PathCapacity"
    engine::GameObject* balloon = nullptr;        // "Ballon"
};

/// The contact layers: a runner meets the finish line and nothing else, the finish line meets
/// runners only. Units, blocks, the start, the bin, gift boxes and the balloon stay on the
/// default layer 0, where they meet each other as before and never a runner: no handler
/// answers a runner touching any of them, nor two runners touching, so the contact test skips
/// those pairs.
inline constexpr int RunnerLayer = 8;
inline constexpr int FinishLayer = 9;
void SetContactLayers(engine::Scene& scene);

/// "Prefabs/Block", "Prefabs/BUILD/Build1" … "Build40".
void RegisterBoardTemplates(engine::Resources& resources);
/// "Prefabs/PathMarker".
void RegisterTrackTemplates(engine::Resources& resources);
/// "Prefabs/BuildIcon/BICON1" … "BICON40".
void RegisterHudTemplates(engine::Resources& resources);

/// The camera looking down at the board.
void BuildCamera(engine::Scene& scene);
/// "BlocksManager" with its experience effect; the blocks come from the records at start.
engine::GameObject& BuildBoard(engine::Scene& scene);
/// The track with its start and finish, the trash bin, the runners' parent, the capacity
/// holder and the balloon.
void BuildTrack(engine::Scene& scene, WorldObjects& world);
/// What the HUD hands on to the builders after it.
struct HudParts {
    /// "Canvas", with the CanvasManager.
    engine::GameObject& canvas;
    CanvasManager& hud;
    /// The balloon's reward page.
    engine::GameObject& balloonPage;
    /// "Canvas/ShowBuild" with its shade and price.
    QuickBuyFace quickBuy;
    /// The coin balance in the top bar.
    engine::Label& coins;
    /// "Canvas/Black", the dark cover under the start-up fade.
    engine::UiImage& black;
    /// "Canvas/Warning", the notice line.
    engine::GameObject& warning;
};
/// "Canvas" with the CanvasManager, every HUD object and the windows the HUD opens.
HudParts BuildHud(engine::Scene& scene, const WorldObjects& world);

}  // namespace scene_parts
