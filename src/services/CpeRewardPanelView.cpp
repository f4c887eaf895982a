/*
 * Keeps the window layer in step with the panel and hands claims to CtarvoCPE, hiding itself
 * without one.
 */
#include "services/CpeRewardPanelView.h"

#include "ui/WindowLayer.h"

void CpeRewardPanelView::OnEnable() {
    window_layer::Open(canvasManager());
}
void CpeRewardPanelView::OnDisable() {
    window_layer::Close(canvasManager());
}

void CpeRewardPanelView::OnClaim() {
    if (CtarvoCPE* c = cpe.Get()) {
        c->OnClickClaimReward();
    } else {
        gameObject().SetActive(false);
    }
}
