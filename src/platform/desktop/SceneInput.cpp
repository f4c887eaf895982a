/*
 * Feeds a batch of window events to the scene in the order they came and tells the caller whether
 * to go on. The last pointer position and the paused flag carry over from one batch to the next. A
 * quit found midway returns at once, leaving the later events of that batch unhandled.
 */
#include "platform/desktop/SceneInput.h"

#include "platform/desktop/EscapeKey.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"

namespace platform {

// The scene is held by reference, so it must outlive this object.
SceneInput::SceneInput(engine::Scene& scene, AskToQuit askToQuit)
    : scene_(scene), askToQuit_(std::move(askToQuit)) {}

bool SceneInput::Handle(const std::vector<AppEvent>& events) {
    using Kind = engine::PointerEvent::Kind;
    for (const AppEvent& e : events) {
        const engine::Vector2 at{e.x, e.y};
        switch (e.kind) {
            case AppEvent::Kind::PointerDown:
                last_ = at;
                scene_.PostPointerEvent({Kind::Press, at});
                break;
            case AppEvent::Kind::PointerMove:
                last_ = at;
                scene_.PostPointerEvent({Kind::Move, at});
                break;
            case AppEvent::Kind::PointerUp:
                last_ = at;
                scene_.PostPointerEvent({Kind::Release, at});
                break;
            // TranslateEvent gives wheel events no position, so the last pointer position stands
            // in for it.
            case AppEvent::Kind::Wheel:
                // A wheel turn away from the player shows more of the top of a list.
                scene_.PostPointerEvent({Kind::Wheel, last_, e.wheel});
                break;
            case AppEvent::Kind::Escape:
                // The question is asked only when no window was closed; with no callback set,
                // Escape then quits at once.
                if (!CloseTopmostWindow(scene_, scratch_) && (!askToQuit_ || askToQuit_())) {
                    return false;
                }
                break;
            case AppEvent::Kind::FocusLost:
            case AppEvent::Kind::Minimised:
                SetPaused(true);
                break;
            case AppEvent::Kind::FocusGained:
            case AppEvent::Kind::Restored:
                SetPaused(false);
                break;
            case AppEvent::Kind::Quit:
                return false;
        }
    }
    return !scene_.quitRequested();
}

void SceneInput::SetPaused(bool paused) {
    // Minimising can bring both FocusLost and Minimised; the comparison lets only the first reach
    // the scene.
    if (paused != paused_) {
        paused_ = paused;
        scene_.SetApplicationPaused(paused);
    }
}

}  // namespace platform
