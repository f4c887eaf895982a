#pragma once

#include <vector>

#include "ads/RewardedAdEvents.h"
#include "core/BigNumber.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/UiImage.h"

/// The speed-up window: 150 seconds of speed boost for 3 diamonds or a watched rewarded video,
/// up to the cap DataManager::speedUpTimeLimit, with the time left. Object references are set
/// by the scene builder.
class SpeedUpWindowView : public NorvaneHelper {
public:
    /// Seconds of speed boost one purchase or video adds.
    static constexpr float SecondsPerBoost = 150;
    /// A purchase is refused once less than this is left below the cap.
    static constexpr float PurchaseMargin = 90;

    /// The diamond store, opened when diamonds are short.
    engine::Handle<engine::GameObject> DiamondStore;
    engine::Handle<engine::Label> title;
    engine::Handle<engine::Label> time;
    engine::Handle<engine::Label> explain;
    engine::Handle<engine::Label> price;
    /// Fill = time left / cap.
    engine::Handle<engine::UiImage> progress;
    BigNumber priceNumber{3, 1};
    /// Gain types handed to the banner on closing (nothing adds to it).
    std::vector<int> showBannerTypes;
    /// The window's glow, hidden while a second-level window is open.
    engine::Handle<engine::GameObject> effectBtn;
    /// The time-warp offers, shown from highest unit level TimeWarpLevel, and the line that
    /// tells when they unlock.
    engine::Handle<engine::GameObject> offers;
    engine::Handle<engine::Label> offersLock;
    static constexpr int TimeWarpLevel = 10;

    void Awake() override;
    /// Asks for a video to be loaded, marks a window open and listens to video outcomes.
    void OnEnable() override;
    void OnDisable() override;
    /// The glow, the bar and the time left.
    void Update(float dt) override;

    /// The price label shows "3".
    void InitInfo();
    /// Buy 150 seconds with 3 diamonds.
    void BtnBuyCallBack();
    /// Watch a video for 150 seconds.
    void BtnFreeCallBack();
    void BtnCloseCallback();
    /// Adds the boost, capped, and saves it.
    void GetReward();
    void ShowRewardedAd();
    void LoadRewardedAd();
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();

private:
    RewardedAdEvents::Subscription adEvents_;
    int shownSeconds_ = -1;
};
