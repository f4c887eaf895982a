/*
 * Opens a window layer while the dialog is enabled and passes its two buttons on to MoreGame;
 * without a MoreGame, either button just hides the dialog.
 */
#include "services/MoreGameDialogView.h"

#include "ui/CanvasManager.h"
#include "ui/WindowLayer.h"

void MoreGameDialogView::OnEnable() {
    window_layer::Open(canvasManager());
}

void MoreGameDialogView::OnDisable() {
    window_layer::Close(canvasManager());
}

void MoreGameDialogView::OnOk() {
    if (MoreGame* game = moreGame.Get()) {
        game->OnOkButtonClick();
    } else {
        gameObject().SetActive(false);
    }
}

void MoreGameDialogView::OnNo() {
    if (MoreGame* game = moreGame.Get()) {
        game->OnNoButtonClick();
    } else {
        gameObject().SetActive(false);
    }
}
