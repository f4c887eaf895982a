#pragma once

#include <vector>

#include "platform/engine/DrawList.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace platform {

/// What the Escape key does, by one convention every window follows: a window's close button
/// is a Button on an object named "Close" or "CloseBtn". Escape clicks the topmost such button
/// that is shown and interactable (the one on the canvas of the highest sorting order, drawn
/// last); when no window offers one, the app asks whether to quit. A close button under the
/// shade of a window that has none (a modal dialog) is never clicked.
///
/// The topmost close button, or nullptr. `scratch` is the caller's list kept between calls.
engine::Button* TopmostCloseButton(const engine::Scene& scene,
                                   std::vector<engine::UiDrawItem>& scratch);

/// Clicks the topmost close button; false when there was none.
bool CloseTopmostWindow(const engine::Scene& scene, std::vector<engine::UiDrawItem>& scratch);

}  // namespace platform
