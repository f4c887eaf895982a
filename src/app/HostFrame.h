#pragma once

#include <functional>

namespace engine {
class Scene;
}
namespace platform {
class VirtualClock;
}
struct AdStandIns;

/// One frame as every host runs it, outside the scene: the window, the screenshot, the headless
/// driver and the browser's main loop all call Run once a frame, so that a frame means the same
/// thing everywhere. In this order:
///  1. the scene steps by the frame's length (the scene caps its game time at
///     engine::Time::maximumDeltaTime, as a phone would after a stall);
///  2. the ad stand-ins move on by that same game time, so a video's count-down keeps pace with
///     the game that shows it;
///  3. a virtual wall clock (headless runs) moves on by the frame's full length, so the time of
///     day goes on even through a capped frame;
///  4. the picture is drawn, in hosts that have one.
/// What stays the host's own: reading its input before the frame, pacing, going to the
/// background, and presenting (or saving) the picture after it.
class HostFrame {
public:
    /// `ads` may be null (a scene whose ad services are test fakes), `clock` too (a host on the
    /// real clock). The scene, the stand-ins and the clock must outlive the frame.
    HostFrame(engine::Scene& scene, AdStandIns* ads, platform::VirtualClock* clock)
        : scene_(&scene), ads_(ads), clock_(clock) {}

    /// What draws the picture at the end of every frame; hosts without a picture set none.
    void SetDraw(std::function<void()> draw) { draw_ = std::move(draw); }

    /// Runs one frame that lasted `seconds` of wall-clock time; with frames > 1, that many such
    /// frames stepped as one (engine::Scene::Step), the clock moving on as over each of them.
    void Run(float seconds, int frames = 1);
    void operator()(float seconds, int frames) { Run(seconds, frames); }

private:
    engine::Scene* scene_;
    AdStandIns* ads_;
    platform::VirtualClock* clock_;
    std::function<void()> draw_;
};
