// The HUD's offline check: the offline window and the internet time check.
#include <algorithm>

#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "ui/CanvasManager.h"

void CanvasManager::ShowOffLineWindow() {
    if (!InternetSyn::isHonestPlayer()) {
        return;
    }
    if (DataManager::GetOffLineTime()) {
        if (engine::GameObject* window = OfflineWindow.Get()) {
            window->SetActive(true);
        }
    }
    if (ManagerUserInfo::GetIntDataByKey(InternetSyn::_CHANGE_DEVICE_TIME) <= 0) {
        // Checks that have ended are let go; each return starts one of its own.
        std::erase_if(timeChecks, [](const auto& check) { return !check->IsRunning(); });
        timeChecks.push_back(std::make_unique<InternetSyn>());
        timeChecks.back()->synTimeLegal();
    }
}
