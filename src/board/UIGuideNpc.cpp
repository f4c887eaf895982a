/*
 * Runs the pop-in of a tutorial panel and gates its two buttons. OnEnable resets the timer and
 * scale, Update grows the panel until it stands and then enables the buttons, and a click disables
 * them before the step goes to the layer.
 */
#include "board/UIGuideNpc.h"

#include <algorithm>
#include <cmath>

#include "board/Guide.h"

void UIGuideNpc::OnEnable() {
    shownFor_ = 0;
    standing_ = false;
    SetClickedUnEnable();
    if (!isShowAnimation) {
        standing_ = true;
        transform().SetLocalScale({1, 1, 1});
    } else {
        transform().SetLocalScale({0.6f, 0.6f, 1});
    }
}

void UIGuideNpc::Update(float dt) {
    if (standing_) {
        return;
    }
    shownFor_ += dt;
    const float t = std::min(shownFor_ / AppearSeconds, 1.0f);
    // A small overshoot, so the panel pops rather than grows.
    const float eased = 1 + 1.7f * std::pow(t - 1, 3) + 0.7f * std::pow(t - 1, 2);
    // Eased runs from 0 to 1, so the scale starts at the 0.6 set in OnEnable; it peaks near 1.007
    // at t of about 0.73, then settles at 1.
    const float scale = 0.6f + 0.4f * eased;
    transform().SetLocalScale({scale, scale, 1});
    if (t >= 1) {
        transform().SetLocalScale({1, 1, 1});
        standing_ = true;
        SetClickedEnable();
    }
}

void UIGuideNpc::NpcClicked(int clickedStep) {
    // Disabling comes first, so buttons the layer enables again during the call stay enabled.
    SetButtons(false);
    if (Guide* layer = guide.Get()) {
        layer->NpcClicked(clickedStep);
    }
}

void UIGuideNpc::SetClickedEnable() {
    SetButtons(true);
}

void UIGuideNpc::SetClickedUnEnable() {
    SetButtons(!isShowAnimation);
}

void UIGuideNpc::NpcDismiss() {
    gameObject().SetActive(false);
}

void UIGuideNpc::SetButtons(bool interactable) {
    if (engine::Button* b = npcBtn.Get()) {
        b->interactable = interactable;
    }
    if (engine::Button* b = messageBtn.Get()) {
        b->interactable = interactable;
    }
}
