/*
 * Runs one opening of the reward page, from subscribing to the video outcomes to granting the
 * offer and hiding the page. A purchase and a completed video both end in RewardSequence, which
 * sets granted_; that flag then turns away further purchases, video requests and completions until
 * OnEnable clears it. The banner types gathered while granting are handed to the canvas, either by
 * the sequence or by the close button.
 */
#include "ads/CommonAdWindowView.h"

#include <algorithm>

#include "ads/AdsManagerScript.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/GameObject.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/WindowLayer.h"

namespace {

/// Gain-banner types (the HUD's banner icons).
constexpr int BannerIncome = 2;
constexpr int BannerBoxes = 3;

// An unset or destroyed object is skipped, and SetActive is called only on a change, so Update can
// ask for the same state every frame at little cost.
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get(); o && o->activeSelf() != shown) {
        o->SetActive(shown);
    }
}

}  // namespace

void CommonAdWindowView::OnEnable() {
    window_layer::Open(canvasManager());
    granted_ = false;
    LoadRewardedAd();
    showBannerTypes.clear();
    // The callbacks go through a handle, so an outcome that arrives after the page is destroyed
    // finds null instead of a dangling pointer.
    engine::Handle<CommonAdWindowView> self(this);
    adSubscription_ = RewardedAdEvents::Subscribe(
        [self] {
            if (CommonAdWindowView* view = self.Get()) {
                view->OnRewardedAdCompleted();
            }
        },
        [self] {
            if (CommonAdWindowView* view = self.Get()) {
                view->OnRewardedAdSkipped();
            }
        });
}

void CommonAdWindowView::OnDisable() {
    window_layer::Close(canvasManager());
    adSubscription_.Reset();
}

void CommonAdWindowView::Update(float) {
    // A type without a content object shows none. This only switches objects on; hiding the other
    // offers is left to SetData.
    if (type >= 0 && type < int(types.size())) {
        Show(types[std::size_t(type)], true);
    }
    Show(effectBg, true);
    Show(effectBtn, true);
}

void CommonAdWindowView::SetData(int offer) {
    type = offer;
    // With two entries in types, SetData(1) hides title and content 0 and shows title and content
    // 1. A missing title is tolerated, as titles may be shorter than types.
    for (std::size_t i = 0; i < types.size(); ++i) {
        const bool shown = int(i) == type;
        if (i < titles.size()) {
            if (engine::Label* title = titles[i].Get()) {
                Show(engine::Handle<engine::GameObject>(&title->gameObject()), shown);
            }
        }
        Show(types[i], shown);
    }
    if (engine::Label* label = price.Get()) {
        label->SetText(priceDiamond.ToString());
    }
}

void CommonAdWindowView::BtnBuyCallBack() {
    if (granted_) {
        return;
    }
    CanvasManager* canvas = canvasManager();
    // The comparison works on a local copy, so the stored balance changes only through
    // UpdateDiamond.
    BigNumber diamonds = DataManager::diamond;
    if (diamonds.IsBiggerThan(priceDiamond)) {
        if (SoundManager* sound = soundManager()) {
            sound->SoundPayCash();
        }
        if (canvas) {
            canvas->UpdateDiamond("-", priceDiamond);
        }
        StartSequence(RewardSequence());
        return;
    }
    // Not enough diamonds: the store offers more, nothing is spent.
    if (SoundManager* sound = soundManager()) {
        sound->SoundUIClick();
    }
    if (canvas) {
        if (engine::GameObject* store = canvas->diamondStore.Get()) {
            store->SetActive(true);
        }
    }
}

// This only makes the request; the reward follows later through OnRewardedAdCompleted, so granted_
// stays false until then.
void CommonAdWindowView::ShowRewardedAd() {
    if (granted_) {
        return;
    }
    if (SoundManager* sound = soundManager()) {
        sound->SoundUIClick();
    }
    if (CanvasManager* canvas = canvasManager()) {
        canvas->ShowRewardAd();
    }
}

void CommonAdWindowView::BtnCloseCallback() {
    if (CanvasManager* canvas = canvasManager()) {
        canvas->ShowBuffGetBanner(showBannerTypes);
    }
}

void CommonAdWindowView::LoadRewardedAd() {
    AdsManagerScript::LoadRewardedAd();
}

void CommonAdWindowView::OnRewardedAdCompleted() {
    PlaneGameManager::isAd = false;
    // A video that completes while the page is hidden, or after the offer was already bought,
    // grants nothing here.
    if (granted_ || !gameObject().activeInHierarchy()) {
        return;
    }
    // Only the video path sets this interval; a purchase with diamonds leaves it as it was.
    DataManager::ballonShowInterval = IntervalAfterVideo;
    // The daily video task ("1901") is counted where every completed video is reported.
    StartSequence(RewardSequence());
}

// granted_ stays false, so after a skipped video the player can still buy the offer or ask for
// another video.
void CommonAdWindowView::OnRewardedAdSkipped() {
    PlaneGameManager::isAd = false;
}

engine::Sequence CommonAdWindowView::RewardSequence() {
    // Set before the grant and before the wait for the next frame, so a second buy or outcome
    // during that frame is turned away.
    granted_ = true;
    if (type == IncomeBoost) {
        GrantIncomeBoost();
    } else {
        // Every type other than IncomeBoost grants the boxes, including one outside the known
        // offers.
        GrantGiftBoxes();
    }
    co_await engine::NextFrame();
    if (CanvasManager* canvas = canvasManager()) {
        canvas->ShowBuffGetBanner(showBannerTypes);
    }
    gameObject().SetActive(false);
}

void CommonAdWindowView::GrantIncomeBoost() {
    AddBannerType(BannerIncome);
    // A boost already running keeps its multiplier and only lasts longer. One whose time ran
    // out this frame still holds the multiplier until the main loop ends it, so it counts as
    // running too (else the income would be multiplied twice and never divided back).
    if (!(DataManager::buffIncomeTime > 0) && !PlaneGameManager::isIncomeUp) {
        // From a multiplier of 1 with no time left, the first boost gives 5 and 60 seconds;
        // another taken with 20 seconds left keeps 5 and makes it 80 seconds.
        DataManager::buffIncome *= 5;
    }
    DataManager::buffIncomeTime += IncomeBoostSeconds;
    // What is stored is the new total, not the 60 seconds just added.
    ManagerUserInfo::SetDataByKey("BuffIncomeTime", DataManager::buffIncomeTime);
    PlaneGameManager::isIncomeUp = true;
}

void CommonAdWindowView::GrantGiftBoxes() {
    AddBannerType(BannerBoxes);
    // Both boxes hold the same level: one draw by the highest unit level.
    const int level = DataManager::GetBuildBoxLv(1, DataManager::getMaxBuildLv);
    DataManager::boxLevel.push_back(level);
    DataManager::boxLevel.push_back(level);
    DataManager::SetBoxList();
}

// Keeps each type once, in the order first granted, so the banner list holds no repeats.
void CommonAdWindowView::AddBannerType(int bannerType) {
    if (std::find(showBannerTypes.begin(), showBannerTypes.end(), bannerType) ==
        showBannerTypes.end()) {
        showBannerTypes.push_back(bannerType);
    }
}
