/*
 * Finds the scene's managers for the game's components: each getter passes its own handle to
 * Cached, which needs the complete manager types from these includes to search the scene.
 */
#include "game/NorvaneHelper.h"

#include "board/BlocksManager.h"
#include "game/PlaneGameManager.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/ShopManager.h"

PlaneGameManager* NorvaneHelper::planeGameManager() {
    return Cached(planeGameManager_);
}

BlocksManager* NorvaneHelper::blocksManager() {
    return Cached(blocksManager_);
}

CanvasManager* NorvaneHelper::canvasManager() {
    return Cached(canvasManager_);
}

ShopManager* NorvaneHelper::shopManager() {
    return Cached(shopManager_);
}

SoundManager* NorvaneHelper::soundManager() {
    return Cached(soundManager_);
}
