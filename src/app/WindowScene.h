#pragma once

#include <functional>

#include "app/HostFrame.h"

namespace engine {
class Scene;
}
namespace platform {
class AdStandInOverlay;
class SdlApp;
class SdlRenderer;
}  // namespace platform

/// What a window (the desktop's, or a page's canvas) does with the game's scene, the same on
/// both: the scene starts on a fresh game clock and input, with the store's purchase dialog and
/// the offerwall's page of offers (the desktop's stand-ins) drawn inside it until
/// EndWindowScene, and every frame draws it fitted to the window, the video stand-in above it.

/// Starts the game's scenes in `scene` and attaches the stand-in dialogs to it.
void StartWindowScene(engine::Scene& scene);
/// Takes the stand-in dialogs out of the scene, before the scene ends.
void EndWindowScene();
/// Makes `frame` draw `scene` at the end of each frame, fitted to the window as it is then (its
/// size may change between frames), with the video stand-in on top. `beforeDraw`, if given, is
/// called at the start of each drawing, after the scene has stepped. Everything must outlive
/// the frame.
void DrawIntoWindow(HostFrame& frame, engine::Scene& scene, platform::SdlApp& app,
                    platform::SdlRenderer& renderer, platform::AdStandInOverlay& adOverlay,
                    std::function<void()> beforeDraw = {});
