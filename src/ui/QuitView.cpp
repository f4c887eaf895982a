/*
 * Opens and closes the quit question's hold on the screen; "No" only deactivates the window, which
 * leads to OnDisable.
 */
#include "ui/QuitView.h"

#include "platform/engine/Scene.h"
#include "ui/CanvasManager.h"
#include "ui/WindowLayer.h"

void QuitView::OnEnable() {
    window_layer::Open(canvasManager());
}

void QuitView::OnDisable() {
    window_layer::Close(canvasManager());
}

void QuitView::NoCallBack() {
    gameObject().SetActive(false);
}

void QuitView::YesCallBack() {
    scene().RequestQuit();
}
