#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

/// Registers every sprite and template of the main scene into resources. The sprites' pictures
/// are shared by every scene of the process and drawn once, when first shown.
void RegisterMainSceneResources(engine::Resources& resources);

/// The pictures of the main scene's sprites, shared by every scene of the process and not drawn
/// yet (a window draws them ahead of use with these).
std::vector<std::shared_ptr<const engine::LazyImage>> MainScenePictures();

/// The picture behind the main scene's whole world (the park's lawn): the first that every frame
/// of the main screen draws, and among the longest to draw, so a window may start it early.
std::shared_ptr<const engine::LazyImage> MainSceneBackdrop();

/// One set of main-scene resources for the whole process, for scenes built again and again
/// (tests, benchmarks): engine::Scene scene(MainSceneResources());
std::shared_ptr<engine::Resources> MainSceneResources();
/// Forgets the shared resources and every sprite picture, drawn or not, so that the next scene
/// starts with nothing drawn; scenes that hold them keep theirs.
void ResetMainSceneResources();

/// Builds the main scene: camera, board, track, HUD, then the main loop, whose creation runs the
/// game's start-up (the player state must be loadable: services installed). Registers the
/// resources first when the scene's set lacks them.
void BuildMainScene(engine::Scene& scene);
