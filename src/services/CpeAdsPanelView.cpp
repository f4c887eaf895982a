/*
 * Opens and closes the window layer as the panel is enabled and disabled, and forwards its buttons
 * while the cpe handle resolves.
 */
#include "services/CpeAdsPanelView.h"

#include "ui/WindowLayer.h"

void CpeAdsPanelView::OnEnable() {
    window_layer::Open(canvasManager());
}
void CpeAdsPanelView::OnDisable() {
    window_layer::Close(canvasManager());
}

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
