// The HUD's offline check: the offline window and the internet time check.
#include <algorithm>

#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "ui/CanvasManager.h"
#include "ui/OfflineWindowView.h"

void CanvasManager::ShowOffLineWindow() {
    if (!InternetSyn::isHonestPlayer()) {
        // No offline earnings for a changed clock, but the daily reset still needs the stamp.
        DataManager::RenewLoginStamp();
        return;
    }
    engine::GameObject* window = OfflineWindow.Get();
    if (DataManager::GetOffLineTime()) {
        if (window) {
            window->SetActive(true);
        }
    } else if (window && !window->activeSelf() && OfflineWindowView::HasUnclaimedReward() &&
               ManagerUserInfo::GetIntDataByKey("NewPlayer") != 0) {
        // A window the game was killed under is offered again, with the reward it showed.
        if (auto* view = window->GetComponent<OfflineWindowView>()) {
            view->OpenUnclaimed();
        }
    }
    if (ManagerUserInfo::GetIntDataByKey(InternetSyn::_CHANGE_DEVICE_TIME) <= 0) {
        // Checks that have ended are let go; each return starts one of its own.
        std::erase_if(timeChecks, [](const auto& check) { return !check->IsRunning(); });
        timeChecks.push_back(std::make_unique<InternetSyn>());
        timeChecks.back()->synTimeLegal();
    }
}
