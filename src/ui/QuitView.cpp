/*
 * Raises the HUD's isUILayer flag while the question is active; "No" only deactivates the object,
 * "Yes" leaves the window open and requests the quit.
 */
#include "ui/QuitView.h"

#include "platform/engine/Scene.h"
#include "ui/CanvasManager.h"

void QuitView::OnEnable() {
    if (CanvasManager* canvas = canvasManager()) {
        canvas->isUILayer = true;
    }
}

void QuitView::OnDisable() {
    if (CanvasManager* canvas = canvasManager()) {
        canvas->isUILayer = false;
    }
}

void QuitView::NoCallBack() {
    gameObject().SetActive(false);
}

void QuitView::YesCallBack() {
    scene().RequestQuit();
}
