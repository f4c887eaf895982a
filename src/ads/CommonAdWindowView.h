#pragma once

#include <vector>

#include "ads/RewardedAdEvents.h"
#include "core/BigNumber.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sequence.h"

/// The balloon's reward page: one offer (two gift boxes, or the income boost), bought for
/// diamonds or for a watched rewarded video. While it is open it holds the screen and listens
/// to the rewarded-video outcomes. Object references are set by the scene builder.
class CommonAdWindowView : public NorvaneHelper {
public:
    /// Offer types.
    static constexpr int GiftBoxes = 0, IncomeBoost = 1;
    /// Seconds of income boost one offer adds.
    static constexpr float IncomeBoostSeconds = 60;
    /// The balloon's next interval after a reward taken through a video, seconds.
    static constexpr float IntervalAfterVideo = 120;

    /// One title and one content object per offer type.
    std::vector<engine::Handle<engine::Label>> titles;
    std::vector<engine::Handle<engine::GameObject>> types;
    /// Shows the diamond price.
    engine::Handle<engine::Label> price;
    int type = GiftBoxes;
    BigNumber priceDiamond{3, 1};
    /// Gain-banner types of the rewards granted, shown when the page closes.
    std::vector<int> showBannerTypes;
    engine::Handle<engine::GameObject> effectBg;
    engine::Handle<engine::GameObject> effectBtn;

    /// Holds the screen, loads a video, listens to the outcomes.
    void OnEnable() override;
    /// Lets go of the screen and of the outcomes.
    void OnDisable() override;
    /// Keeps the offer and its effects shown.
    void Update(float dt) override;

    /// Shows the offer of `type` (0 two gift boxes, 1 the income boost) and the price.
    void SetData(int type);
    /// Pays priceDiamond for the offer, or opens the diamond store when diamonds are short.
    void BtnBuyCallBack();
    /// Asks the HUD for a rewarded video.
    void ShowRewardedAd();
    /// Shows the gain banner of whatever was granted; the close control closes the page.
    void BtnCloseCallback();
    /// Asks the ads wrapper to load a video.
    void LoadRewardedAd();

    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();

    /// Grants the offer, shows its banner a frame later and closes the page.
    engine::Sequence RewardSequence();

private:
    void GrantIncomeBoost();
    void GrantGiftBoxes();
    void AddBannerType(int bannerType);

    RewardedAdEvents::Subscription adSubscription_;
    /// The offer has been granted on this opening: a second buy or video pays nothing.
    bool granted_ = false;
};
