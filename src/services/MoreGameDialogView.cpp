/*
 * Relays the dialog's buttons to MoreGame and flags the canvas as a UI layer while the dialog is
 * enabled.
 */
#include "services/MoreGameDialogView.h"

#include "ui/CanvasManager.h"

void MoreGameDialogView::OnEnable() {
    if (CanvasManager* canvas = canvasManager()) {
        canvas->isUILayer = true;
    }
}

void MoreGameDialogView::OnDisable() {
    if (CanvasManager* canvas = canvasManager()) {
        canvas->isUILayer = false;
    }
}

void MoreGameDialogView::OnOk() {
    if (MoreGame* game = moreGame.Get()) {
        game->OnOkButtonClick();
    } else {
        // With no MoreGame to hide the panel, the dialog closes itself.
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
