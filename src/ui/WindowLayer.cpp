/*
 * Sets and clears the two window flags on CanvasManager. They are plain on/off marks, not
 * counters, so a window opened with OpenOver must keep the returned value and hand it to
 * CloseOver.
 */
#include "ui/WindowLayer.h"

#include "ui/CanvasManager.h"

namespace window_layer {

void Open(CanvasManager* canvas, Level level) {
    if (!canvas) {
        return;
    }
    if (level == Level::Second) {
        canvas->isOtherLayerOpen = true;
    }
    canvas->isUILayer = true;
}

void Close(CanvasManager* canvas, Level level) {
    if (!canvas) {
        return;
    }
    if (level == Level::Second) {
        canvas->isOtherLayerOpen = false;
    }
    canvas->isUILayer = false;
}

bool OpenOver(CanvasManager* canvas) {
    if (!canvas) {
        return false;
    }
    // Read before either flag is written, since the assignments below would make it true.
    const bool over = canvas->isOtherLayerOpen || canvas->isUILayer;
    if (!over) {
        canvas->isUILayer = true;
    }
    canvas->isOtherLayerOpen = true;
    return over;
}

void CloseOver(CanvasManager* canvas, bool openedOver, bool secondLevelStays) {
    if (!canvas) {
        return;
    }
    if (!openedOver) {
        canvas->isUILayer = false;
    }
    canvas->isOtherLayerOpen = secondLevelStays;
}

}  // namespace window_layer
