#pragma once

#include <string>

#include "ads/RewardedAdEvents.h"
#include "core/BigNumber.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"

/// The window that greets a returning player with what the dogs earned meanwhile: the base
/// reward on closing, twice as much for a watched rewarded video, three times as much for 5
/// diamonds. Whichever way it closes (also when the app goes to the background) it pays once.
/// Object references are set by the scene builder.
class OfflineWindowView : public NorvaneHelper {
public:
    template <typename T>
    using Ref = engine::Handle<T>;

    /// Share of the income per second paid for each second away.
    static constexpr double rate = 0.15;

    Ref<engine::Label> incomeText;
    /// How long the player was away ("3 h 12 min").
    Ref<engine::Label> awayText;
    Ref<engine::Button> getByAdButton;
    Ref<engine::Button> getByDiamondButton;
    /// The diamond store, opened when the diamonds do not reach the price.
    engine::Handle<engine::GameObject> DiamondStore;
    /// The base reward, computed when the window opens.
    BigNumber income;
    /// The diamond price of the triple reward.
    BigNumber price{5, 1};
    /// A reward has been granted: the window pays no more.
    bool isGetOffline = false;

    /// Opening: the window flags, the base reward, a rewarded video asked for, the video
    /// outcomes listened to, the online time restarted.
    void OnEnable() override;
    /// Closing for any reason pays the base reward unless a reward was granted already.
    void OnDisable() override;

    /// The video button: asks the HUD for a rewarded video.
    void BtnAdCallBack();
    /// The diamond button: 5 diamonds for the triple reward, or the diamond store.
    void BtnBuyCallBack();
    /// Grants coefficient × the base reward once and closes the window.
    void GetReward(int coefficient);
    /// The close and collect buttons.
    void CloseCallBack();

    /// The time away as the window shows it: "45 min", "3 h 12 min", "24 h".
    static std::string AwayText(long long seconds);

private:
    void RewardedCompleted();
    void RewardedSkipped();
    RewardedAdEvents::Subscription adEvents_;
    bool closing_ = false;
};
