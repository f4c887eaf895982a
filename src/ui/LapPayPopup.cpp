#include "ui/LapPayPopup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "ui/CanvasManager.h"

void LapPayStack::Update(float dt) {
    const std::int64_t frame = engine::Time::frameCount;
    std::erase_if(entries_, [dt, frame](Entry& e) {
        if (!e.unbuilt) {
            return e.Gone();
        }
        // As a pop-up is first updated the frame after it was made.
        if (e.shownFrame >= frame) {
            return false;
        }
        e.age += dt;
        e.place = LapPayPopup::Risen(e.place, dt);
        return e.age >= LapPayPopup::Seconds;
    });
}

void LapPayPopup::Show(CanvasManager& canvas, engine::Vector3 worldPoint, const BigNumber& pay) {
    engine::Scene& scene = canvas.scene();
    const engine::Camera* camera = scene.MainCamera();
    if (!camera || !scene.resources().HasTemplate("Prefabs/UI/LapPay")) {
        return;
    }
    const engine::Vector3 at = camera->WorldToScreenPoint(worldPoint);
    if (at.z <= camera->nearClip) {
        return;
    }
    // Screen points run down from the top, the canvas's anchored positions up from the bottom.
    engine::Vector2 place{at.x, float(engine::Screen::height) - at.y + LiftPixels};
    // Two dogs crossing the finish together: the later pay stands above the earlier one.
    LapPayStack& stack = canvas.lapPays;
    for (const LapPayStack::Entry& e : stack.entries_) {
        engine::Vector2 other = e.place;
        if (!e.unbuilt) {
            const LapPayPopup* built = e.popUp.Get();
            const auto* rect = built ? built->gameObject().transform().rectTransform() : nullptr;
            if (!rect || built->gameObject().IsDestroyQueued()) {
                continue;
            }
            other = rect->anchoredPosition();
        }
        if (std::fabs(other.x - place.x) < StackPixels &&
            std::fabs(other.y - place.y) < StackPixels) {
            place.y = other.y + StackPixels;
        }
    }
    // The whole text stays on the screen, below the top bar, however far it rises.
    constexpr float halfWidth = 110 + 8;
    // The top bar and half the text's height.
    constexpr float TopRoom = 150 + 30;
    place.x = std::clamp(place.x, halfWidth, float(engine::Screen::width) - halfWidth);
    place.y =
        std::min(place.y, float(engine::Screen::height) - TopRoom - RisePixelsPerSecond * Seconds);
    if (scene.GoneBeforeSeen(Seconds)) {
        stack.entries_.push_back({nullptr, true, place, 0, engine::Time::frameCount});
        return;
    }
    engine::GameObject& popUp = scene.Instantiate("Prefabs/UI/LapPay", &canvas.gameObject());
    // It belongs to the board: drawn before the windows (the shop is the first), which cover it.
    engine::GameObject* firstWindow = stack.firstWindow_.Get();
    if (!firstWindow || firstWindow->parent() != &canvas.gameObject()) {
        firstWindow = canvas.gameObject().FindChild("Store");
        stack.firstWindow_ = engine::Handle<engine::GameObject>(firstWindow);
    }
    if (firstWindow) {
        popUp.transform().SetSiblingIndex(firstWindow->transform().GetSiblingIndex());
    }
    if (auto* rect = popUp.GetComponent<engine::RectTransform>()) {
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition(place);
    }
    if (auto* label = popUp.GetComponentInChildren<engine::Label>()) {
        BigNumber shown = pay;
        label->SetText("+" + shown.ToString());
    }
    if (auto* shown = popUp.GetComponent<LapPayPopup>()) {
        stack.entries_.push_back({engine::Handle<LapPayPopup>(shown), false, place, 0, 0});
    }
}

void LapPayPopup::Update(float dt) {
    age_ += dt;
    if (auto* rect = gameObject().transform().rectTransform()) {
        rect->SetAnchoredPosition(Risen(rect->anchoredPosition(), dt));
    }
    // Fully there for the first half, then fading.
    const float alpha = std::clamp(2 * (1 - age_ / Seconds), 0.0f, 1.0f);
    if (auto* label = gameObject().GetComponentInChildren<engine::Label>()) {
        engine::Color c = label->color();
        c.a = alpha;
        label->SetColor(c);
    }
    if (age_ >= Seconds && !gameObject().IsDestroyQueued()) {
        scene().Destroy(gameObject());
    }
}
