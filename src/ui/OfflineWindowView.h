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
///
/// The reward it offers is kept in the save ("OfflineReward", "OfflineAwaySec") from its
/// opening, which is saved with the bracket counter and the login stamp, until a claim, which
/// clears it in the claim's own commit. A game killed with the window open finds the
/// unclaimed reward at the next start and opens the window again with it.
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

    /// The saved keys of the reward offered and not yet claimed, and of the time away it is for.
    static constexpr const char* UnclaimedRewardKey = "OfflineReward";
    static constexpr const char* UnclaimedAwayKey = "OfflineAwaySec";
    /// A reward offered by a window that was never claimed (the game was killed meanwhile).
    static bool HasUnclaimedReward();
    /// Opens the window again with the unclaimed reward alone, no new time away added.
    void OpenUnclaimed();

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
    /// Whether a window other than this one still holds the screen.
    bool AnotherWindowOpen(const CanvasManager& canvas) const;
    void RewardedCompleted();
    void RewardedSkipped();
    RewardedAdEvents::Subscription adEvents_;
    bool closing_ = false;
    /// The next opening shows the unclaimed reward only (no check found a new absence).
    bool unclaimedOnly_ = false;
};
