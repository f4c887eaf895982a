#include "ui/RateView.h"

#include "platform/engine/GameObject.h"
#include "ui/CanvasManager.h"
#include "ui/WindowLayer.h"

void RateView::OnEnable() {
    window_layer::Open(canvasManager());
}

void RateView::OnDisable() {
    window_layer::Close(canvasManager());
}

void RateView::Choose(int userAction) {
    // The window closes first, so that a mail client or store page opened by the answer finds
    // the game behind it already free.
    gameObject().SetActive(false);
    if (CanvasManager* canvas = canvasManager()) {
        canvas->RateGameUserAction(userAction);
    }
}
