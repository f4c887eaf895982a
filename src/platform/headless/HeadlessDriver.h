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
/// pauses. Tests, the benchmarks and `--headless` use it.
class HeadlessDriver {
public:
    /// One frame of the given length in seconds, as the host runs it: the game's hosts pass
    /// their host frame (app/HostFrame.h), which steps the scene and moves the ad stand-ins and
    /// the virtual clock on.
    /// With frames > 1: that many frames of the length, stepped as one (engine::Scene::Step).
    using Frame = std::function<void(float seconds, int frames)>;

    /// `clock` (may be null) is the wall clock that Background moves on while no frames run;
    /// during frames, moving it is the frame's work.
    HeadlessDriver(engine::Scene& scene, VirtualClock* clock, Frame frame,
                   float frameSeconds = 1.0f / 60.0f)
        : scene_(scene), clock_(clock), frame_(std::move(frame)), frameSeconds_(frameSeconds) {}

    /// Steps n frames of the fixed frame length.
    void Frames(int n);
    /// Lets the game run for as many frames as fit in seconds (at least one when seconds > 0),
    /// nothing else happening meanwhile. With a wait frame set (SetWaitFrames), the frames are
    /// stepped in groups, each group as one frame (engine::Scene::Step), and the rest and the
    /// wait's last fine seconds one by one: the physics steps (runners, laps) and the clock go
    /// on exactly as over every frame; the frame's own work is done less often, and whatever
    /// counts time frame by frame (a timer, the runners' pace set in Update) counts it in the
    /// longer frames.
    void WaitSeconds(double seconds);
    /// The longest frame WaitSeconds steps (0, the default, steps every frame at the fixed
    /// length), and the seconds at the end of each wait that are still stepped frame by frame,
    /// so that what eases on screen (the coin counter counting up) has settled as it would.
    void SetWaitFrames(float longestSeconds, double fineSeconds) {
        waitFrameSeconds_ = longestSeconds;
        fineTailSeconds_ = fineSeconds;
    }
    /// The frames of the fixed length that WaitSeconds steps as one frame (at least 1).
    int WaitGroup() const;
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
    /// Seconds of one frame.
    float frameSeconds() const { return frameSeconds_; }

private:
    void StepOne() { frame_(frameSeconds_, 1); }
    engine::Scene& scene_;
    VirtualClock* clock_;
    Frame frame_;
    float frameSeconds_;
    float waitFrameSeconds_ = 0;
    double fineTailSeconds_ = 0;
};

}  // namespace platform
