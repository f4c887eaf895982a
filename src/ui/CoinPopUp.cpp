/*
 * One age value drives a pop-up's rise, its fade, the time in which it takes more pay and its
 * removal. The unbuilt counterpart keeps that age without a scene object, so both kinds stop
 * taking pay at the same moment.
 */
#include "ui/CoinPopUp.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

void CoinPopUp::Add(const BigNumber& pay) {
    amount_.Add(pay);
    engine::GameObject* text = gameObject().GetChild(0);
    if (auto* label = text ? text->GetComponent<engine::Label>() : nullptr) {
        BigNumber shown = amount_;
        label->SetText(shown.ToString());
    }
}

bool CoinPopUp::Joinable() const {
    return age_ < JoinSeconds && !gameObject().IsDestroyQueued();
}

void CoinPopUp::Update(float dt) {
    age_ += dt;
    if (auto* rect = gameObject().transform().rectTransform()) {
        engine::Vector2 p = rect->anchoredPosition();
        rect->SetAnchoredPosition({p.x, p.y + RisePixelsPerSecond * dt});
    }
    // Opacity falls in a straight line: 0.25 seconds old gives 0.75. The floor of 0 catches the
    // last frame, which may overshoot one second.
    const float alpha = std::max(0.0f, 1 - age_ / Seconds);
    for (const auto& child : gameObject().children()) {
        if (auto* graphic = child->GetComponent<engine::Graphic>()) {
            engine::Color c = graphic->color();
            c.a = alpha;
            graphic->SetColor(c);
        }
    }
    // The queued check keeps a pop-up already on its way out from being destroyed a second time.
    if (age_ >= Seconds && !gameObject().IsDestroyQueued()) {
        scene().Destroy(gameObject());
    }
}

void UnbuiltCoinPopUp::Make() {
    newest_ = true;
    age_ = 0;
    madeFrame_ = engine::Time::frameCount;
}

void UnbuiltCoinPopUp::Update(float dt, const engine::GameObject* icon) {
    // A built one is first updated the frame after it was made, and only while it is shown.
    if (!newest_ || !icon || !icon->activeInHierarchy() || madeFrame_ >= engine::Time::frameCount) {
        return;
    }
    age_ += dt;
    // Dropped at the age at which a built pop-up removes itself, so nothing stale counts as the
    // newest.
    if (age_ >= CoinPopUp::Seconds) {
        newest_ = false;
    }
}
