#pragma once

#include "game/NorvaneHelper.h"
#include "services/CtarvoCPE.h"

/// "Canvas/CpeAdsPanel": the task on the task button, with its picture, text and reward;
/// "Panel/DownloadBtn" opens the game's store page, "Panel/Close" closes it.
class CpeAdsPanelView : public NorvaneHelper {
public:
    engine::Handle<CtarvoCPE> cpe;
    void OnEnable() override;
    void OnDisable() override;
    void OnDownload();
    void OnClose();
};
