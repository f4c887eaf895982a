/*
 * Drops a gift box onto its block and swaps it for a unit. Awake starts the countdown while Update
 * moves the box down; the countdown and a tap both lead to Open, and opening_ lets only the first
 * through. Open then has the board place the unit before the box is destroyed.
 */
#include "board/Box.h"

#include <algorithm>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Scene.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"

void Box::Awake() {
    StartSequence(OpenBox());
}

void Box::Update(float dt) {
    if (landed_) {
        return;
    }
    fallen_ += dt;
    const float t = std::min(1.0f, fallen_ / fallSeconds);
    // A box on a parachute sinks evenly; one without falls under gravity, the height lost
    // growing with the square of the time.
    const float fall = parachute ? t : t * t;
    // Half way through the fall time the box is at 26.25 with a parachute and at 38.125 without
    // one.
    const float y = DropHeight + (RestHeight - DropHeight) * fall;
    engine::Vector3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, y, p.z});
    if (t >= 1) {
        landed_ = true;
        if (auto* canopy = parachute.Get()) {
            canopy->SetActive(false);
        }
    }
}

void Box::OnPointerUp() {
    CanvasManager* canvas = canvasManager();
    if (opening_ || (canvas && canvas->isUILayer)) {
        return;
    }
    StartSequence(Open());
}

engine::Sequence Box::OpenBox() {
    co_await engine::Wait(OpenDelay);
    if (!opening_) {
        StartSequence(Open());
    }
}

engine::Sequence Box::Open() {
    if (opening_) {
        co_return;
    }
    opening_ = true;
    if (SoundManager* sound = soundManager()) {
        sound->SoundBoxOpen();
    }
    if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>(true)) {
        animator->SetBool("isOpen", true);
    }
    co_await engine::Wait(OpenSeconds);
    BlocksManager* board = blocksManager();
    Block* block = board ? board->BlockAt(info.BlockId) : nullptr;
    // A box that no longer hangs under the block named in its record is destroyed without placing
    // a unit.
    if (block && gameObject().parent() == &block->gameObject()) {
        board->CreateBuilding(block->gameObject(), info.BlockId, info.BuildLv);
    }
    scene().Destroy(gameObject());
}
