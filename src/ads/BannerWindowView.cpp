/*
 * Each enable starts a sequence that waits ShowSeconds, then switches off icons 1 to 3 before the
 * banner itself; child 0 of the icons' parent is left alone.
 */
#include "ads/BannerWindowView.h"

#include "platform/engine/GameObject.h"

void BannerWindowView::OnEnable() {
    StartSequence(Play());
}

engine::Sequence BannerWindowView::Play() {
    co_await engine::Wait(ShowSeconds);
    HideBanner();
}

void BannerWindowView::HideBanner() {
    if (engine::GameObject* icons = gameObject().GetChild(0)) {
        for (std::size_t index = 1; index <= 3; ++index) {
            if (engine::GameObject* icon = icons->GetChild(index)) {
                icon->SetActive(false);
            }
        }
    }
    gameObject().SetActive(false);
}
