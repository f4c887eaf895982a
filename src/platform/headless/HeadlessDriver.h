#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {
class Scene;
}

namespace platform {

class VirtualClock;

/// Drives a scene without a window: fixed-length frames, scripted pointer input and app
/// pauses, with the virtual wall clock (if given) moving along with game time. Tests, the
/// benchmarks and `--headless` use it.
class HeadlessDriver {
public:
    explicit HeadlessDriver(engine::Scene& scene, VirtualClock* clock = nullptr,
                            float frameSeconds = 1.0f / 60.0f)
        : scene_(scene), clock_(clock), frameSeconds_(frameSeconds) {}

    /// Steps n frames of the fixed frame length.
    void Frames(int n);
    /// Steps as many frames as fit in seconds (at least one when seconds > 0).
    void WaitSeconds(double seconds);
    /// The frames WaitSeconds steps for seconds at a frame length (0 for no time at all).
    static long long FramesFor(double seconds, float frameSeconds);

    /// Pointer input at screen points (pixels, y down); each call steps one frame.
    void Press(engine::Vector2 screen);
    void MoveTo(engine::Vector2 screen);
    void Release(engine::Vector2 screen);
    /// Press, then `steps` frames of moves along the line, then release.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 10);
    void Tap(engine::Vector2 screen);
    /// The screen point of a world point through the main camera (throws without a camera).
    engine::Vector2 ScreenOf(engine::Vector3 world) const;
    /// Taps the centre of the active button at path ("Canvas/Shop/BuyBtn"), after scrolling a
    /// list it lies in until it is in view. Throws
    /// std::runtime_error naming the path when there is no such active button, or when
    /// something else covers its centre.
    void TapButton(std::string_view path);

    /// The app goes to the background (OnApplicationPause(true)) / comes back (false).
    void Pause();
    void Resume();
    /// Pause, move the wall clock on by seconds (no frames run meanwhile), resume, one frame.
    void Background(double seconds);

    engine::Scene& scene() { return scene_; }
    /// Called after every frame with its length (stand-ins that run on game time tick here).
    void SetFrameHook(std::function<void(float seconds)> hook) { frameHook_ = std::move(hook); }

private:
    void StepOne();
    engine::Scene& scene_;
    VirtualClock* clock_;
    float frameSeconds_;
    std::function<void(float)> frameHook_;
};

}  // namespace platform
