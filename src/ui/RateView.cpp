#include "ui/RateView.h"

#include "platform/engine/GameObject.h"
#include "ui/CanvasManager.h"

void RateView::OnEnable() {
    if (CanvasManager* canvas = canvasManager()) {
        canvas->isUILayer = true;
    }
}

void RateView::OnDisable() {
    if (CanvasManager* canvas = canvasManager()) {
        canvas->isUILayer = false;
    }
}

void RateView::Choose(int userAction) {
    // The window closes first, so that a mail client or store page opened by the answer finds
    // the game behind it already free.
    gameObject().SetActive(false);
    if (CanvasManager* canvas = canvasManager()) {
        canvas->RateGameUserAction(userAction);
    }
}
