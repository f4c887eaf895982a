#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SpriteRenderer.h"
#include "scene/anim/BalloonFlight.h"
#include "scene/build/SceneParts.h"

namespace scene_parts {

namespace {

// The track is a loop close around the full board (three columns of five blocks, 18 apart, at
// x -7 … 29 and z -46 … 26): runners leave the start westwards, go round clockwise as seen
// from above and cross the finish just before the start again. These are the road's middle.
constexpr float TrackWest = -19.5f, TrackEast = 41.5f, TrackNorth = 39.5f, TrackSouth = -59.5f;
constexpr float TrackY = 0.5f;
/// The road's width and the length of its straight pieces, world units.
constexpr float RoadWidth = 7;
constexpr float PieceLength = 14;
/// Arrows on the road showing the running direction, one every this many world units.
constexpr float ArrowSpacing = 20;
/// The start and the finish stand on the near side, either side of GatesX.
constexpr float StartX = -5, RewardX = 5, GatesX = 0, GatesClearance = 10;

// The runner places: a row of slots in front of the track, below its middle.
constexpr engine::Vector3 CapacityRowMiddle{11, TrackY, -70.5f};
/// Distance between two slots, world units, and a slot's size.
constexpr float SlotSpacing = 6;
constexpr float SlotSize = 5.2f;
// The main loop puts the capacity holder at (-3.73, -0.8, -0.2 × places) in the anchor and its
// markers 0.4 apart from (0, 1, 0) along z, 0.3 large: the row's middle is always here.
constexpr engine::Vector3 HolderRowMiddle{-3.73f, 0.2f, -0.2f};
constexpr float MarkerSpacing = 0.4f;
constexpr float MarkerScale = 0.3f;
constexpr float AnchorScale = SlotSpacing / MarkerSpacing;

constexpr int TrackOrder = -3;
constexpr int ArrowOrder = -2;
constexpr int MarkOrder = -1;
constexpr int EffectOrder = 6;

engine::SpriteRenderer& Sprite(engine::GameObject& object, std::string_view path,
                               engine::Vector2 size, int order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(path);
    renderer.size = size;
    renderer.sortingOrder = order;
    renderer.followRotation = false;
    return renderer;
}

/// A burst the game plays on an event; idle (drawing nothing) until then. Its sprite only
/// tints the burst, which is `extent` world units across.
engine::GameObject& Effect(engine::Scene& scene, engine::GameObject& parent, std::string name,
                           std::string_view sprite, engine::Color tint, float extent) {
    engine::GameObject& object = scene.CreateObject(std::move(name), &parent);
    object.transform().SetLocalPosition({0, 2, 0});
    object.transform().SetLocalScale({extent, extent, extent});
    auto& particles = object.AddComponent<engine::Particles>();
    particles.duration = 1;
    auto& look = Sprite(object, sprite, {1, 1}, EffectOrder);
    look.color = tint;
    look.SetEnabled(false);
    return object;
}

/// Where the camera sees a ground point, and how many screen pixels a world unit is there.
struct Seen {
    engine::Vector2 at;
    float pixelsPerUnit = 1;
};

Seen See(const engine::Camera* camera, engine::Vector3 world) {
    if (!camera) {
        return {{world.x, -world.z}, 1};
    }
    engine::Vector3 s = camera->WorldToScreenPoint(world);
    return {{s.x, s.y}, camera->PixelsPerUnitAt(s.z)};
}

/// The angle (degrees, counter-clockwise as seen) at which a picture's x axis lies along the
/// ground direction from a to b on the screen.
float ScreenAngle(const engine::Camera* camera, engine::Vector3 a, engine::Vector3 b) {
    engine::Vector2 sa = See(camera, a).at, sb = See(camera, b).at;
    return -std::atan2(sb.y - sa.y, sb.x - sa.x) * engine::RadToDeg;
}

/// Lays one side of the loop as straight road pieces, each turned and stretched the way the
/// camera sees that stretch of ground. The near and far sides run on past the corners by half
/// the road's width and cover the ends of the sides between them, so the corners are closed.
void RoadSide(engine::Scene& scene, engine::GameObject& floor, const engine::Camera* camera,
              engine::Vector3 from, engine::Vector3 to, int& count) {
    engine::Vector3 d = to - from;
    const float length = d.Magnitude();
    const engine::Vector3 along = d / length;
    const engine::Vector3 across{-along.z, 0, along.x};
    const float overrun = std::fabs(along.x) > 0.5f ? RoadWidth / 2 : 0;
    const engine::Vector3 first = from - along * overrun;
    const float total = length + 2 * overrun;
    const int pieces = std::max(1, int(std::lround(total / PieceLength)));
    const float step = total / float(pieces);
    for (int i = 0; i < pieces; ++i) {
        const engine::Vector3 a = first + along * (step * float(i));
        const engine::Vector3 b = a + along * step;
        const engine::Vector3 mid = (a + b) * 0.5f;
        const Seen sa = See(camera, a), sb = See(camera, b), sm = See(camera, mid);
        const engine::Vector2 run{sb.at.x - sa.at.x, sb.at.y - sa.at.y};
        const float runLength = std::sqrt(run.x * run.x + run.y * run.y);
        // The road's width as seen: the screen distance across the road, square to the piece.
        const Seen left = See(camera, mid - across * (RoadWidth / 2)),
                   right = See(camera, mid + across * (RoadWidth / 2));
        const engine::Vector2 wide{right.at.x - left.at.x, right.at.y - left.at.y};
        const float seenWidth = std::fabs(wide.x * run.y - wide.y * run.x) / runLength;
        engine::GameObject& piece = scene.CreateObject("Piece" + std::to_string(count++), &floor);
        piece.transform().SetLocalPosition(mid);
        piece.transform().SetLocalEulerAngles({0, 0, ScreenAngle(camera, a, b)});
        // A little longer than its stretch, so that the pieces overlap at their rounded ends.
        auto& road = Sprite(
            piece, "Sprites/Track",
            {(runLength + 0.12f * seenWidth) / sm.pixelsPerUnit, seenWidth / sm.pixelsPerUnit},
            TrackOrder);
        road.followRotation = true;
    }
}

/// Arrows along one side of the loop pointing the way the runners go.
void Arrows(engine::Scene& scene, engine::GameObject& floor, const engine::Camera* camera,
            engine::Vector3 from, engine::Vector3 to, int& count) {
    const engine::Vector3 d = to - from;
    const int arrows = std::max(1, int(d.Magnitude() / ArrowSpacing));
    for (int i = 0; i < arrows; ++i) {
        const engine::Vector3 at = from + d * ((float(i) + 0.5f) / float(arrows));
        if (std::fabs(at.z - TrackSouth) < 1 && std::fabs(at.x - GatesX) < GatesClearance) {
            continue;  // the start and the finish stand there
        }
        engine::GameObject& arrow = scene.CreateObject("Arrow" + std::to_string(count++), &floor);
        arrow.transform().SetLocalPosition(at);
        arrow.transform().SetLocalEulerAngles(
            {0, 0, ScreenAngle(camera, at, at + d * (1 / d.Magnitude()))});
        auto& look = Sprite(arrow, "Sprites/PathMarker", {2.6f, 2.6f}, ArrowOrder);
        look.followRotation = true;
        look.color = {1, 1, 1, 0.85f};
    }
}

}  // namespace

void RegisterTrackTemplates(engine::Resources& resources) {
    // A runner place: an empty slot; the main loop scales it MarkerScale in the anchor.
    resources.RegisterTemplate("Prefabs/PathMarker", [](engine::GameObject& root) {
        const float size = SlotSize / (MarkerScale * AnchorScale);
        Sprite(root, "Sprites/path_0", {size, size}, MarkOrder);
    });
}

void BuildTrack(engine::Scene& scene, WorldObjects& world) {
    engine::GameObject& track = scene.CreateObject("Track");
    world.track = &track;

    // The loop's corners in running order, from the start; a runner follows them at a pace that
    // takes 5.8 s a lap at speed 1.
    const engine::Vector3 corners[] = {{-5, TrackY, TrackSouth},
                                       {TrackWest, TrackY, TrackSouth},
                                       {TrackWest, TrackY, TrackNorth},
                                       {TrackEast, TrackY, TrackNorth},
                                       {TrackEast, TrackY, TrackSouth}};
    engine::GameObject& path = scene.CreateObject("Path", &track);
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& point = scene.CreateObject("Waypoint" + std::to_string(i), &path);
        point.transform().SetLocalPosition(corners[i]);
    }
    // The road: the loop's four sides, drawn as the camera sees them.
    const engine::Camera* camera = scene.MainCamera();
    const engine::Vector3 loop[] = {corners[1], corners[2], corners[3], corners[4]};
    engine::GameObject& floor = scene.CreateObject("Floor", &track);
    int pieces = 0;
    for (int i = 0; i < 4; ++i) {
        RoadSide(scene, floor, camera, loop[i], loop[(i + 1) % 4], pieces);
    }
    int arrows = 0;
    for (int i = 0; i < 5; ++i) {
        Arrows(scene, floor, camera, corners[i], corners[(i + 1) % 5], arrows);
    }

    // The gates stand on the road; their pictures rise from its far edge.
    engine::GameObject& start = scene.CreateObject("Start", &track);
    start.SetTag("Start");
    start.transform().SetLocalPosition({StartX, 1, TrackSouth});
    auto& startBox = start.AddComponent<engine::BoxCollider>();
    startBox.SetSize({10, 6, 8});
    Sprite(start, "Sprites/TrackStart", {9.5f, 9.5f}, MarkOrder);
    Effect(scene, start, "StartEffect", "Sprites/Fx/Sparkle", {0.55f, 0.85f, 1, 1}, 10);
    world.start = &start;

    engine::GameObject& reward = scene.CreateObject("Reward", &track);
    reward.SetTag("Reward");
    reward.transform().SetLocalPosition({RewardX, 1, TrackSouth});
    reward.SetLayer(FinishLayer);
    auto& rewardBox = reward.AddComponent<engine::BoxCollider>();
    rewardBox.SetSize({2, 6, 8});
    Sprite(reward, "Sprites/TrackFinish", {9.5f, 9.5f}, MarkOrder);
    Effect(scene, reward, "RewardEffect", "Sprites/Fx/Star", {1, 0.86f, 0.35f, 1}, 12);
    world.reward = &reward;

    // The capacity holder: the main loop places it inside the anchor and fills it with one
    // marker per runner place. The anchor is turned so that the markers run along the road,
    // scaled so that they stand SlotSpacing apart, and placed so that the row's middle is
    // CapacityRowMiddle whatever the number of places.
    engine::GameObject& anchor = scene.CreateObject("CapacityAnchor", &track);
    anchor.transform().SetLocalEulerAngles({0, 90, 0});
    anchor.transform().SetLocalScale({AnchorScale, AnchorScale, AnchorScale});
    const engine::Vector3 rowMiddle = anchor.transform().TransformPoint(HolderRowMiddle);
    anchor.transform().SetLocalPosition(CapacityRowMiddle - rowMiddle);
    world.pathCapacity = &scene.CreateObject("PathCapacity", &anchor);

    engine::GameObject& trash = scene.CreateObject("Trash");
    trash.SetTag("Trash");
    trash.transform().SetLocalPosition({36, 2, -71});
    auto& trashBox = trash.AddComponent<engine::BoxCollider>();
    trashBox.SetSize({10, 8, 10});
    Sprite(trash, "Sprites/Trash", {10, 10}, MarkOrder);
    Effect(scene, trash, "Smoke", "Sprites/Fx/Puff", {0.75f, 0.78f, 0.82f, 1}, 10);
    world.trash = &trash;

    engine::GameObject& runners = scene.CreateObject("ObjectManager");
    runners.SetTag("ObjectManager");
    world.objectManager = &runners;

    engine::GameObject& balloon = scene.CreateObject("Ballon");
    // Over the track beside the board's far rows, clear of the dogs and of the HUD.
    balloon.AddComponent<BalloonFlight>();
    auto& animator = balloon.AddComponent<engine::Animator>();
    animator.SetBool("isShow", false);
    animator.SetBool("isLeft", false);
    animator.SetBool("isRight", false);
    auto& balloonBox = balloon.AddComponent<engine::BoxCollider>();
    balloonBox.SetSize({6, 8, 2});
    Sprite(balloon, "Sprites/Balloon", {8, 12}, EffectOrder);
    world.balloon = &balloon;
}

void SetContactLayers(engine::Scene& scene) {
    engine::Physics& physics = scene.physics();
    physics.IgnoreLayerCollision(RunnerLayer, 0);
    physics.IgnoreLayerCollision(RunnerLayer, RunnerLayer);
    physics.IgnoreLayerCollision(FinishLayer, 0);
    physics.IgnoreLayerCollision(FinishLayer, FinishLayer);
}

}  // namespace scene_parts
