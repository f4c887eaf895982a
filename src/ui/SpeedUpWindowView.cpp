/*
 * Gives speed-boost time for diamonds or a watched video and shows how much is left. OnEnable asks
 * for a video and subscribes to its outcome; OnDisable drops the subscription, so a closed window
 * does not answer a video. Both ways of paying end in GetReward, which raises
 * DataManager::buffSpeedTime and stores it. Update reads that same value every frame for the bar
 * and the clock.
 */
#include "ui/SpeedUpWindowView.h"

#include <cstdio>
#include <string>

#include "core/SaveAction.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/services/IAdsWrapper.h"
#include "platform/services/Services.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/ViewText.h"
#include "ui/WindowLayer.h"

void SpeedUpWindowView::Awake() {
    InitInfo();
}

void SpeedUpWindowView::InitInfo() {
    view_text::SetLabel(price, "3");
}

void SpeedUpWindowView::OnEnable() {
    LoadRewardedAd();
    window_layer::Open(canvasManager());
    engine::Handle<SpeedUpWindowView> self(this);
    adEvents_ = RewardedAdEvents::Subscribe(
        [self] {
            if (SpeedUpWindowView* view = self.Get()) {
                view->OnRewardedAdCompleted();
            }
        },
        [self] {
            if (SpeedUpWindowView* view = self.Get()) {
                view->OnRewardedAdSkipped();
            }
        });
    // No time left gives -1 seconds, so the first Update after opening writes the label even when
    // the time is 0.
    shownSeconds_ = -1;
    const bool unlocked = DataManager::getMaxBuildLv >= TimeWarpLevel;
    view_text::SetShown(offers, unlocked);
    if (auto* lock = offersLock.Get()) {
        lock->gameObject().SetActive(!unlocked);
        lock->SetText(
            view_text::Format(view_text::Localized("TimeWarpLock"), std::to_string(TimeWarpLevel)));
    }
}

void SpeedUpWindowView::OnDisable() {
    adEvents_.Reset();
    // An object queued for destruction leaves the window layer alone; the subscription is reset
    // before this check, so it ends in both cases.
    if (gameObject().IsDestroyQueued()) {
        return;
    }
    window_layer::Close(canvasManager());
}

void SpeedUpWindowView::Update(float) {
    if (CanvasManager* canvas = canvasManager()) {
        view_text::SetShown(effectBtn, !canvas->isOtherLayerOpen);
    }
    const float limit = DataManager::speedUpTimeLimit;
    // A time below zero counts as 0, which keeps a minus sign out of the clock and the bar from a
    // negative fill.
    const float left = DataManager::buffSpeedTime > 0 ? DataManager::buffSpeedTime : 0;
    if (auto* bar = progress.Get()) {
        bar->SetFillAmount(limit > 0 ? left / limit : 0);
    }
    // The fraction is cut off: 149.9 seconds become 149 and read "02 : 29". The label is rewritten
    // only when the whole second changes.
    const int seconds = int(left);
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        char text[32];
        std::snprintf(text, sizeof text, "%02d : %02d", seconds / 60, seconds % 60);
        view_text::SetLabel(time, text);
    }
}

void SpeedUpWindowView::BtnBuyCallBack() {
    CanvasManager* canvas = canvasManager();
    SoundManager* sound = soundManager();
    // With a cap of 600 the limit is 510: at 511 the purchase is refused, at 510 it goes through
    // and gains 90 of its 150 seconds before the cap cuts it.
    if (DataManager::buffSpeedTime > DataManager::speedUpTimeLimit - PurchaseMargin) {
        if (sound) {
            sound->SoundUIClick();
        }
        if (canvas) {
            canvas->ShowWarning("SpeedTimeLimit");
        }
        return;
    }
    BigNumber diamonds = DataManager::diamond;
    if (diamonds.IsBiggerThan(priceNumber)) {
        // The object lives until this block ends, so the diamond payment and the boost both fall
        // within its lifetime.
        SaveAction action;
        if (sound) {
            sound->SoundPayCash();
        }
        if (canvas) {
            canvas->UpdateDiamond("-", priceNumber);
        }
        GetReward();
        return;
    }
    if (sound) {
        sound->SoundUIClick();
    }
    // Reached when the diamonds do not suffice: nothing is taken and no time is added.
    view_text::SetShown(DiamondStore, true);
}

void SpeedUpWindowView::BtnFreeCallBack() {
    if (SoundManager* sound = soundManager()) {
        sound->SoundUIClick();
    }
    // PurchaseMargin is not tested here, so a video watched close to the cap adds only what still
    // fits.
    ShowRewardedAd();
}

void SpeedUpWindowView::ShowRewardedAd() {
    if (CanvasManager* canvas = canvasManager()) {
        canvas->ShowRewardAd();
    }
}

void SpeedUpWindowView::LoadRewardedAd() {
    if (platform::Services::Has<platform::IAdsWrapper>()) {
        platform::Services::Get<platform::IAdsWrapper>().LoadRewarded();
    }
}

void SpeedUpWindowView::OnRewardedAdCompleted() {
    SaveAction action;
    PlaneGameManager::isAd = false;
    // The daily video task ("1901") counts here once the daily tasks exist.
    GetReward();
}

void SpeedUpWindowView::OnRewardedAdSkipped() {
    PlaneGameManager::isAd = false;
}

void SpeedUpWindowView::GetReward() {
    if (SoundManager* sound = soundManager()) {
        sound->SoundRewardClaim();
    }
    DataManager::buffSpeedTime += SecondsPerBoost;
    // With a cap of 600, 500 seconds plus 150 make 650 and are cut to 600. The cut comes before
    // the store below, so the saved time stays within the cap.
    if (DataManager::buffSpeedTime >= DataManager::speedUpTimeLimit) {
        DataManager::buffSpeedTime = DataManager::speedUpTimeLimit;
    }
    PlaneGameManager::isSpeedUp = true;
    ManagerUserInfo::SetDataByKey("SpeedBuffTime", DataManager::buffSpeedTime);
}

void SpeedUpWindowView::BtnCloseCallback() {
    if (CanvasManager* canvas = canvasManager()) {
        canvas->ShowBuffGetBanner(showBannerTypes);
    }
    gameObject().SetActive(false);
}
