/*
 * Lays out the running loop and the props around it, and passes on pointers to them through
 * WorldObjects. BuildTrack turns one list of five corners into both the waypoints and the floor
 * tiles, so the drawn track and the route can't drift apart. BuildAds reads the balloon from the
 * same WorldObjects, so it has to run after BuildTrack. The objects are created through the scene,
 * and the struct only points to them. The path markers are registered apart, as a template.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/SpriteRenderer.h"
#include "scene/SceneParts.h"

namespace scene_parts {

namespace {

// The track is a loop around the board: runners leave the start westwards, go round
// clockwise as seen from above and cross the finish just before the start again.
constexpr float TrackWest = -17, TrackEast = 39, TrackNorth = 36, TrackSouth = -58;
constexpr float TrackY = 0.5f;
/// Spacing of the track's floor tiles, world units.
constexpr float TileSpacing = 6;

// Negative orders keep the track and its marks behind the board, whose block cards start at 0;
// effects at 6 come in front of even a lifted dog, at 5.
constexpr int TrackOrder = -2;
constexpr int MarkOrder = -1;
constexpr int EffectOrder = 6;

engine::SpriteRenderer& Sprite(engine::GameObject& object, std::string_view path,
                               engine::Vector2 size, int order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(path);
    renderer.size = size;
    renderer.sortingOrder = order;
    return renderer;
}

engine::GameObject& Effect(engine::Scene& scene, engine::GameObject& parent, std::string name,
                           std::string_view sprite) {
    engine::GameObject& object = scene.CreateObject(std::move(name), &parent);
    auto& particles = object.AddComponent<engine::Particles>();
    particles.duration = 1;
    Sprite(object, sprite, {6, 6}, EffectOrder);
    return object;
}

// Lays tiles from one corner up to, but not including, the next, which belongs to the following
// edge. The tile count is rounded down and the tiles spread evenly, so the step is stretched: the
// 94-unit west edge gets 15 tiles about 6.27 apart. count runs on across the edges to keep the
// tile names unique.
void TileEdge(engine::Scene& scene, engine::GameObject& floor, engine::Vector3 from,
              engine::Vector3 to, int& count) {
    engine::Vector3 d{to.x - from.x, 0, to.z - from.z};
    float length = std::abs(d.x) + std::abs(d.z);  // edges run along one axis
    // Without the minimum an edge shorter than 6 would get no tile at all.
    int tiles = std::max(1, int(length / TileSpacing));
    for (int i = 0; i < tiles; ++i) {
        float t = float(i) / float(tiles);
        engine::GameObject& tile = scene.CreateObject("Tile" + std::to_string(count++), &floor);
        tile.transform().SetLocalPosition({from.x + d.x * t, TrackY, from.z + d.z * t});
        Sprite(tile, "Sprites/Track", {6.5f, 4}, TrackOrder);
    }
}

}  // namespace

void RegisterTrackTemplates(engine::Resources& resources) {
    resources.RegisterTemplate("Prefabs/PathMarker", [](engine::GameObject& root) {
        Sprite(root, "Sprites/path_0", {5, 5}, MarkOrder);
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
    engine::GameObject& floor = scene.CreateObject("Floor", &track);
    int tiles = 0;
    // The modulo closes the loop, from (39, -58) back to (-5, -58). The edges of 12, 94, 56, 94
    // and 44 units get 2, 15, 9, 15 and 7 tiles, named Tile0 to Tile47.
    for (int i = 0; i < 5; ++i) {
        TileEdge(scene, floor, corners[i], corners[(i + 1) % 5], tiles);
    }

    engine::GameObject& start = scene.CreateObject("Start", &track);
    start.SetTag("Start");
    start.transform().SetLocalPosition({-5, 1, TrackSouth});
    auto& startBox = start.AddComponent<engine::BoxCollider>();
    startBox.size = {10, 6, 8};
    Sprite(start, "Sprites/TrackStart", {9, 6}, MarkOrder);
    Effect(scene, start, "StartEffect", "Sprites/Fx/Sparkle");
    world.start = &start;

    // On the last edge x falls from 39 to -5, so a runner meets this box, 2 wide near x 5, before
    // the start's, 10 wide near x -5.
    engine::GameObject& reward = scene.CreateObject("Reward", &track);
    reward.SetTag("Reward");
    reward.transform().SetLocalPosition({5, 1, TrackSouth});
    auto& rewardBox = reward.AddComponent<engine::BoxCollider>();
    rewardBox.size = {2, 6, 8};
    Sprite(reward, "Sprites/TrackFinish", {4, 6}, MarkOrder);
    Effect(scene, reward, "RewardEffect", "Sprites/Fx/Star");
    world.reward = &reward;

    // The capacity holder is turned so that its markers run along the board's bottom edge; the
    // main loop places the holder inside the anchor and fills it with one marker per place.
    engine::GameObject& anchor = scene.CreateObject("CapacityAnchor", &track);
    anchor.transform().SetLocalPosition({10, TrackY, -84.65f});
    anchor.transform().SetLocalEulerAngles({0, 90, 0});
    anchor.transform().SetLocalScale({5, 5, 5});
    // The anchor's scale of 5 applies to whatever goes into this holder: one local unit is 5 world
    // units.
    world.pathCapacity = &scene.CreateObject("PathCapacity", &anchor);

    engine::GameObject& trash = scene.CreateObject("Trash");
    trash.SetTag("Trash");
    trash.transform().SetLocalPosition({35, 2, -68});
    auto& trashBox = trash.AddComponent<engine::BoxCollider>();
    trashBox.size = {10, 8, 10};
    Sprite(trash, "Sprites/Trash", {9, 9}, MarkOrder);
    Effect(scene, trash, "Smoke", "Sprites/Fx/Puff");
    world.trash = &trash;

    engine::GameObject& runners = scene.CreateObject("ObjectManager");
    runners.SetTag("ObjectManager");
    world.objectManager = &runners;

    engine::GameObject& balloon = scene.CreateObject("Ballon");
    balloon.transform().SetLocalPosition({11, 18, 12});
    auto& animator = balloon.AddComponent<engine::Animator>();
    // The three flags start lowered, so BalloonFlight keeps the balloon out of sight until isShow
    // is raised.
    animator.SetBool("isShow", false);
    animator.SetBool("isLeft", false);
    animator.SetBool("isRight", false);
    auto& balloonBox = balloon.AddComponent<engine::BoxCollider>();
    // BuildAds later swaps this box for a larger one.
    balloonBox.size = {6, 8, 2};
    Sprite(balloon, "Sprites/Balloon", {7, 9}, EffectOrder);
    world.balloon = &balloon;
}

}  // namespace scene_parts
