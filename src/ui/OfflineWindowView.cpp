#include "ui/OfflineWindowView.h"

#include <algorithm>

#include "ads/AdsManagerScript.h"
#include "core/ConfigFileMgr.h"
#include "core/SaveAction.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/Backdrop.h"
#include "platform/services/Services.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/WindowLayer.h"

void OfflineWindowView::OnEnable() {
    CanvasManager* canvas = canvasManager();
    if (canvas) {
        canvas->isShowOfflinewView = true;
        window_layer::Open(canvas);
    }
    isGetOffline = false;
    closing_ = false;
    // A reward a killed game offered and nobody claimed is added to this one: it was earned.
    BigNumber unclaimed = ManagerUserInfo::GetBigNumberByKey(UnclaimedRewardKey);
    long long away = std::max(0LL, ManagerUserInfo::GetLongDataByKey(UnclaimedAwayKey));
    if (unclaimed.number <= 0) {
        unclaimed = BigNumber(0, 1);
        away = 0;
    }
    if (unclaimedOnly_) {
        income = unclaimed;
    } else {
        // The speed multiplier does not count: the dogs do not run while nobody watches.
        income =
            BigNumber(DataManager::incomeSec.number * rate * double(DataManager::offLineTimeSec) *
                          double(DataManager::buffIncome),
                      DataManager::incomeSec.units);
        if (unclaimed.number > 0) {
            income.Add(unclaimed);
        }
        away += DataManager::offLineTimeSec;
    }
    unclaimedOnly_ = false;
    // Saved in the same commit as the check's bracket counter and login stamp (they are
    // written in this frame, outside any action): the opening and its unpaid reward are on disk
    // together or not at all.
    ManagerUserInfo::SetBigNumberByKey(UnclaimedRewardKey, income);
    ManagerUserInfo::SetLongDataByKey(UnclaimedAwayKey, away);
    if (auto* label = incomeText.Get()) {
        label->SetText(income.ToString());
    }
    if (auto* label = awayText.Get()) {
        label->SetText(AwayText(away));
    }
    AdsManagerScript::LoadRewardedAd();
    engine::Handle<OfflineWindowView> self(this);
    adEvents_ = RewardedAdEvents::Subscribe(
        [self] {
            if (OfflineWindowView* view = self.Get()) {
                view->RewardedCompleted();
            }
        },
        [self] {
            if (OfflineWindowView* view = self.Get()) {
                view->RewardedSkipped();
            }
        });
    DataManager::curOnLineTime = 0;
}

bool OfflineWindowView::AnotherWindowOpen(const CanvasManager& canvas) const {
    if (canvas.isOnShop || canvas.isOtherLayerOpen) {
        return true;
    }
    for (const auto& child : canvas.gameObject().children()) {
        if (child.get() != &gameObject() && child->activeSelf() && engine::IsBackdrop(*child) &&
            child->FindChild("Panel")) {
            return true;
        }
    }
    return false;
}

void OfflineWindowView::OnDisable() {
    // Closing is a reward of its own: the base amount, unless the video or the diamonds paid.
    // This also holds when the window goes with the game, so the earnings are never lost.
    closing_ = true;
    if (!isGetOffline) {
        GetReward(1);
    }
    if (CanvasManager* canvas = canvasManager()) {
        canvas->isShowOfflinewView = false;
        // The window can open over another one (the wheel, the speed-up window, the shop, as
        // the player comes back to the game): the screen stays held while that one is open.
        if (!AnotherWindowOpen(*canvas)) {
            window_layer::Close(canvas);
        }
    }
    adEvents_.Reset();
}

void OfflineWindowView::BtnAdCallBack() {
    if (CanvasManager* canvas = canvasManager()) {
        canvas->ShowRewardAd();
    }
}

void OfflineWindowView::BtnBuyCallBack() {
    if (isGetOffline) {
        return;
    }
    CanvasManager* canvas = canvasManager();
    if (DataManager::diamond.IsBiggerThan(price)) {
        // The diamonds and the coins they buy are saved as one: a kill never keeps the one
        // without the other.
        SaveAction claim;
        if (SoundManager* sound = soundManager()) {
            sound->SoundPayCash();
        }
        if (canvas) {
            canvas->UpdateDiamond("-", price);
        }
        GetReward(3);
    } else if (engine::GameObject* store = DiamondStore.Get()) {
        store->SetActive(true);
    } else if (canvas) {
        canvas->ShowWarning("NoMoreDiamond");
    }
}

void OfflineWindowView::GetReward(int coefficient) {
    if (isGetOffline) {
        return;
    }
    isGetOffline = true;
    {
        // The coins and the end of the unclaimed reward are saved as one: after a kill the
        // window opens again unpaid, or it is paid once and gone.
        SaveAction claim;
        if (CanvasManager* canvas = canvasManager()) {
            canvas->UpdateCoin("+", BigNumber(income.number * coefficient, income.units));
        }
        ManagerUserInfo::SetBigNumberByKey(UnclaimedRewardKey, BigNumber(0, 1));
        ManagerUserInfo::SetLongDataByKey(UnclaimedAwayKey, 0);
    }
    // The earnings are a reward collected, except when they are paid on the way out of the game.
    SoundManager* sound = gameObject().IsDestroyQueued() ? nullptr : soundManager();
    if (sound) {
        sound->SoundRewardClaim();
    }
    if (!closing_) {
        gameObject().SetActive(false);
    }
}

bool OfflineWindowView::HasUnclaimedReward() {
    return ManagerUserInfo::GetBigNumberByKey(UnclaimedRewardKey).number > 0;
}

void OfflineWindowView::OpenUnclaimed() {
    unclaimedOnly_ = true;
    gameObject().SetActive(true);
    unclaimedOnly_ = false;
}

void OfflineWindowView::CloseCallBack() {
    gameObject().SetActive(false);
}

void OfflineWindowView::RewardedCompleted() {
    PlaneGameManager::isAd = false;
    // The daily video task ("1901") counts here once the daily tasks exist.
    GetReward(2);
}

void OfflineWindowView::RewardedSkipped() {
    PlaneGameManager::isAd = false;
}

std::string OfflineWindowView::AwayText(long long seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    const long long hours = seconds / 3600;
    const long long minutes = seconds % 3600 / 60;
    if (hours == 0) {
        return std::to_string(minutes) + " min";
    }
    if (minutes == 0) {
        return std::to_string(hours) + " h";
    }
    return std::to_string(hours) + " h " + std::to_string(minutes) + " min";
}
