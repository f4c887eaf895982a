#pragma once

#include <cstdint>

namespace engine {

/// Game time, set by the scene while it steps a frame. Logic reads these and never a system
/// timer, so the headless driver decides how fast time goes.
struct Time {
    /// Seconds of the frame being stepped (capped at maximumDeltaTime); during a fixed step,
    /// the fixed step length.
    static inline float deltaTime = 0;
    /// Game seconds since the scene started, at the start of the frame being stepped.
    static inline double time = 0;
    /// Number of the frame being stepped; the first frame is 1.
    static inline std::int64_t frameCount = 0;
    /// Number of fixed steps run so far.
    static inline std::int64_t fixedStepCount = 0;
    /// Seconds per fixed (physics) step: 50 steps a second.
    static constexpr float fixedDeltaTime = 0.02f;
    /// A longer frame (a stall, a debugger) is counted as this long, like on a phone.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    static void Reset() {
        deltaTime = 0;
        time = 0;
        frameCount = 0;
        fixedStepCount = 0;
    }
};

/// The reference screen the camera and the UI map onto, in pixels. Screen points have y down.
struct Screen {
    static inline int width = 720;
    static inline int height = 1280;
};

}  // namespace engine
