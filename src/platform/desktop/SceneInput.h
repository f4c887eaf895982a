#pragma once

#include <functional>
#include <vector>

#include "platform/desktop/SdlApp.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Math.h"

namespace engine {
class Scene;
}

namespace platform {

/// Hands the window's events to a scene: mouse press, drag and release become the engine's
/// pointer (canvas units are engine screen pixels), the wheel scrolls the scroll view under
/// the pointer, losing focus or minimising sends the app to the background and coming back
/// returns it (each change told once), Escape closes the topmost window (see EscapeKey.h) or
/// asks whether to quit, and closing the window quits, as does the scene asking to end.
class SceneInput {
public:
    /// Asked when Escape finds nothing to close: true quits at once; false goes on (the question
    /// may be open in the scene now, and its answer asks the scene to end).
    using AskToQuit = std::function<bool()>;

    SceneInput(engine::Scene& scene, AskToQuit askToQuit);

    /// Returns false when the app should quit.
    bool Handle(const std::vector<AppEvent>& events);
    /// In the background (unfocused or minimised): the scene is not stepped then.
    bool paused() const { return paused_; }

private:
    void SetPaused(bool paused);

    engine::Scene& scene_;
    AskToQuit askToQuit_;
    engine::Vector2 last_;
    bool paused_ = false;
    std::vector<engine::UiDrawItem> scratch_;
};

}  // namespace platform
