#include "services/CpeRewardPanelView.h"

#include "ui/CanvasManager.h"

namespace {
void Mark(CanvasManager* canvas, bool open) {
    if (canvas) {
        canvas->isUILayer = open;
    }
}
}  // namespace

void CpeRewardPanelView::OnEnable() { Mark(canvasManager(), true); }
void CpeRewardPanelView::OnDisable() { Mark(canvasManager(), false); }

void CpeRewardPanelView::OnClaim() {
    if (CtarvoCPE* c = cpe.Get()) {
        c->OnClickClaimReward();
    } else {
        gameObject().SetActive(false);
    }
}
