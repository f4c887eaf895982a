#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "ads/RewardedAdEvents.h"
#include "core/BigNumber.h"
#include "core/ConfigRow.h"
#include "core/ModelBuild.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/UiImage.h"

/// One unit level in the shop: its icon, name, bars, price and buy button. What the entry sells
/// depends on how far its level lies above the highest level that can be bought with coins:
/// hidden levels, coins (or the free unit), diamonds, greyed, and above. Object references are
/// set by the entry's template.
class ShopItemView : public NorvaneHelper {
public:
    template <typename T>
    using Ref = engine::Handle<T>;
    using ObjectRef = engine::Handle<engine::GameObject>;

    /// Indexes of priceSps.
    static constexpr int PriceSpDiamond = 0, PriceSpCoin = 1, PriceSpFree = 2, PriceSpLocked = 3;

    Ref<engine::Label> buildNameText;
    Ref<engine::Label> discountText;
    Ref<engine::Label> buyBtnText;
    Ref<engine::Label> questionMarkText;
    Ref<engine::UiImage> speedProgressImg;
    Ref<engine::UiImage> earnProgressImg;
    /// Shows what the price is paid in.
    Ref<engine::UiImage> priceImg;
    /// The grey overlay of levels that cannot be bought yet.
    ObjectRef grayImg;
    Ref<engine::Button> buyBtn;
    BigNumber priceBigNumber;
    ObjectRef discountIcon;
    std::shared_ptr<ModelBuild> buildModel;
    /// The level's icon, made inside the entry.
    ObjectRef icon;
    int buildLv = 0;
    /// 0 coins, 1 diamonds, 2 free after a rewarded video.
    int payType = 0;
    /// Coin purchases of this level, as the entry counts them.
    int buyNum = 0;
    /// Levels of the last free-upgrade roll.
    int upLv = 0;
    /// Subscribed to the rewarded-video outcomes: from the press on "Free" to the outcome.
    bool isListen = false;
    ConfigRow buildConfigInfo;
    /// Price-kind icons: 0 diamond, 1 coin, 2 free, 3 locked.
    std::array<const engine::Sprite*, 4> priceSps{};

    void OnEnable() override;
    /// An entry leaving the view stops waiting for its video.
    void OnDisable() override;
    /// The per-step refresh: a disabled entry with a visible icon shows its coin price and is
    /// enabled once the coins cover it.
    void FixedUpdate() override;

    /// Shows the unit record `_model` (a ModelBuild).
    void InitModelData(IModel& _model) override;
    /// Recomputes the coin price into the label; enables (never disables) the button.
    void UpdateCoinBtn();
    /// The discount badge: shown while prices are cut.
    void UpdateDiscount();
    /// The buy button: the free-upgrade roll, then the purchase or the free-upgrade window.
    void BuyBuildCallBack();
    /// The "Free" entry listens to the rewarded-video outcomes (once) and asks for a video.
    void ShowRewardedAd();
    /// The video for the free unit was watched: the unit is placed without payment.
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();

private:
    void SetFace(std::string_view sprite);
    void SetEnabled(bool enabled);
    void SetPriceSp(int index);
    void SetButtonText(std::string_view text);
    void ShowPrice();
    void StopListening();
    RewardedAdEvents::Subscription adSubscription_;
    /// The price the label shows, so that the per-step refresh writes it only when it changed.
    BigNumber shownPrice_;
    bool priceShown_ = false;
};
