#pragma once

#include "game/NorvaneHelper.h"
#include "services/MoreGame.h"

/// "Canvas/MoreGameDialog": the lock or update notice of the promotion server. "Panel/OkBtn"
/// quits (lock) or opens the store page (update); "Panel/CloseBtn" (hidden for a lock) closes
/// it, so Escape closes the update offer but never a lock.
class MoreGameDialogView : public NorvaneHelper {
public:
    engine::Handle<MoreGame> moreGame;

    void OnEnable() override;
    void OnDisable() override;
    void OnOk();
    void OnNo();
};
