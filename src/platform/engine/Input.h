#pragma once

#include "platform/engine/Math.h"

namespace engine {

/// The pointer as the game reads it during a frame (a mouse or one finger). Screen points are
/// in pixels of the reference screen, y down. The scene sets these while it dispatches the
/// frame's pointer events; game code only reads them.
struct Input {
    static inline Vector2 pointerPosition;
    /// The primary button (or finger) is held down.
    static inline bool primaryHeld = false;
    /// It went down / up during this frame.
    static inline bool primaryPressedThisFrame = false;
    static inline bool primaryReleasedThisFrame = false;

    static bool GetPrimaryButton() { return primaryHeld; }

    static void Reset() {
        pointerPosition = {};
        primaryHeld = false;
        primaryPressedThisFrame = false;
        primaryReleasedThisFrame = false;
    }
};

/// One pointer event handed to the scene by the platform (SDL or the headless driver).
struct PointerEvent {
    enum class Kind { Move, Press, Release, Wheel };
    Kind kind = Kind::Move;
    Vector2 screen;    // where it happened, pixels, y down
    float wheelY = 0;  // Wheel: lines scrolled, positive = towards the top of the content
};

}  // namespace engine
