#include "platform/desktop/EscapeKey.h"

#include "platform/engine/Backdrop.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"

namespace platform {

namespace {

bool IsCloseName(const std::string& name) {
    return name == "Close" || name == "CloseBtn";
}

/// The shade of a window (a backdrop holding the window's "Panel"), as opposed to an overlay
/// such as a loading spinner, which Escape looks through.
bool IsWindowShade(const engine::GameObject& object) {
    return engine::IsBackdrop(object) && object.FindChild("Panel") != nullptr;
}

}  // namespace

engine::Button* TopmostCloseButton(const engine::Scene& scene,
                                   std::vector<engine::UiDrawItem>& scratch) {
    engine::DrawLists lists;
    lists.CollectUi(scene, scratch);
    // Later items are drawn on top, so the walk goes from the end. A close button's face may
    // be the graphic of the button's own object or of one below it. The walk stops at the
    // first window shade: a window without a close button of its own (a lock dialog) is modal,
    // and the close buttons of the windows under it are out of reach.
    for (auto it = scratch.rbegin(); it != scratch.rend(); ++it) {
        if (it->object && IsWindowShade(*it->object)) {
            return nullptr;
        }
        for (engine::GameObject* o = it->object; o; o = o->parent()) {
            if (!IsCloseName(o->name())) {
                continue;
            }
            auto* button = o->GetComponent<engine::Button>();
            if (button && button->isActiveAndEnabled() && button->interactable) {
                return button;
            }
        }
    }
    return nullptr;
}

bool CloseTopmostWindow(const engine::Scene& scene, std::vector<engine::UiDrawItem>& scratch) {
    engine::Button* button = TopmostCloseButton(scene, scratch);
    if (!button) {
        return false;
    }
    button->Click();
    return true;
}

}  // namespace platform
