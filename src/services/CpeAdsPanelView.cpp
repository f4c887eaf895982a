#include "services/CpeAdsPanelView.h"

#include "ui/CanvasManager.h"

namespace {
void Mark(CanvasManager* canvas, bool open) {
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
        gameObject().SetActive(false);
    }
}
