#pragma once

#include <memory>

#include "ads/RewardedAdEvents.h"
#include "core/BigNumber.h"
#include "core/ModelBuild.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sequence.h"

/// The free-upgrade window a lucky coin purchase in the shop opens: for 5 diamonds or a
/// rewarded video the player gets a unit upLv levels higher at the coin price of the chosen
/// level; closing the window makes the chosen purchase instead. Object references are set by
/// the scene builder.
class BuildFreeUpView : public NorvaneHelper {
public:
    template <typename T>
    using Ref = engine::Handle<T>;
    using ObjectRef = engine::Handle<engine::GameObject>;

    Ref<engine::Label> curText;
    Ref<engine::Label> nextText;
    int buildLv = 1;
    int upLv = 0;
    int buyNum = 0;
    int payType = 0;
    /// The record of the chosen level.
    std::shared_ptr<ModelBuild> buildModel;
    /// The coin price of the purchase that opened the window.
    BigNumber priceBigNumber;
    BigNumber priceDiamond{5, 1};
    /// The diamond button.
    Ref<engine::Button> buyBtn;
    /// Where the icons of the chosen and the offered level are made.
    ObjectRef cur;
    ObjectRef next;
    /// The shop panel, closed once the upgrade is delivered.
    ObjectRef shop;
    /// The window has delivered a unit.
    bool isGet = false;

    /// Resets the window and listens to the rewarded-video outcomes while it is open.
    void OnEnable() override;
    /// Closing without the upgrade buys the chosen unit.
    void OnDisable() override;

    /// The chosen level blv, the levels offered on top ulv, the shop entry's purchase count,
    /// the chosen level's record, its coin price and the pay type.
    void InitData(int blv, int ulv, int bnum, std::shared_ptr<ModelBuild> bmodel, BigNumber pb,
                  int ptype);
    /// The diamond button: 5 diamonds for the upgrade.
    void BtnBuyCallBack();
    /// The video button: the upgrade for a watched rewarded video.
    void AdBtnClicked();
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();
    /// Delivers the upgraded unit at the chosen level's coin price and closes the shop.
    void GetNextLvBuilding();
    /// The close button.
    void CloseCallBack();

private:
    engine::Sequence ShowIcons();
    void DestroyIcons();
    /// Level whose icon is shown and the window that made it, so that a late icon does not
    /// land in a window opened again meanwhile.
    int opening_ = 0;
    RewardedAdEvents::Subscription adSubscription_;
};
