/*
 * Two panel views that set the canvas's isUILayer flag as they are enabled and disabled, and pass
 * their buttons on to the CtarvoCPE behind their handle.
 */
#include "services/CpePanelViews.h"

#include "ui/CanvasManager.h"

namespace {
void Mark(CanvasManager* canvas, bool open) {
    // One flag serves both panels, so the last call decides.
    if (canvas) {
        canvas->isUILayer = open;
    }
}
}  // namespace

void CpeAdsPanelView::OnEnable() { Mark(canvasManager(), true); }
void CpeAdsPanelView::OnDisable() { Mark(canvasManager(), false); }

void CpeAdsPanelView::OnDownload() {
    if (CtarvoCPE* c = cpe.Get()) {
        c->OnDownloadButtonClick();
    }
}

void CpeAdsPanelView::OnClose() {
    if (CtarvoCPE* c = cpe.Get()) {
        c->Close();
    } else {
        // With no CtarvoCPE to close it, the panel hides itself.
        gameObject().SetActive(false);
    }
}

void CpeRewardPanelView::OnEnable() { Mark(canvasManager(), true); }
void CpeRewardPanelView::OnDisable() { Mark(canvasManager(), false); }

void CpeRewardPanelView::OnClaim() {
    if (CtarvoCPE* c = cpe.Get()) {
        c->OnClickClaimReward();
    } else {
        gameObject().SetActive(false);
    }
}
