#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ads/RewardedAdEvents.h"
#include "core/ConfigRow.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UiImage.h"

/// The lucky wheel: six weighted prize sectors of the table "DialInfo". A spin costs 5 diamonds
/// or one of up to three ad spins; a used ad spin comes back one per 8 hours of wall-clock time.
/// A spin turns the wheel for 3 seconds, five full turns, onto the drawn sector and pays it.
/// Closing shows the boosts won during the visit on the HUD's gain banner. Object references
/// are set by the scene builder.
///
/// A spin is one saved action with what paid for it: the drawn sector is stored with the
/// diamonds or the ad spin ("DialSpinSector"), and the prize is paid and the sector cleared in
/// one action when the turn ends. A game that ends in the middle of a turn (or a window hidden
/// by force) finds the sector again at the next opening and turns onto it without charging.
/// The table and the prizes are in DialViewPrizes.cpp.
class DialView : public NorvaneHelper {
public:
    /// Price of a spin, diamonds.
    static constexpr int SpinPrice = 5;
    /// Ad spins when the allowance is full.
    static constexpr int MaxAdSpins = 3;
    static constexpr int Sectors = 6;
    /// Degrees between two sectors' centres.
    static constexpr int SectorDegrees = 360 / Sectors;
    /// Settings key of a spin whose prize is not paid yet: its sector + 1; 0 (or absent) when
    /// none.
    static constexpr std::string_view SpinSectorKey = "DialSpinSector";

    /// The turning wheel; child i holds sector i, whose first child is its label.
    engine::Handle<engine::UiImage> imgPiece;
    /// The pointer (not changed by code).
    engine::Handle<engine::UiImage> imgHand;
    /// Ad spins left, 0 to 3 (stored "DialAdsCount").
    int adsCount = MaxAdSpins;
    /// "(" + adsCount + "/3)".
    engine::Handle<engine::Label> adsCountText;
    /// The price label (not changed by code).
    engine::Handle<engine::Label> price;
    /// The time to the next ad spin.
    engine::Handle<engine::Label> nextFreeTime;
    engine::Handle<engine::Button> adsBtn;
    engine::Handle<engine::Button> buyBtn;
    /// Seconds per ad-spin refill (8 hours).
    long long waitTime = 28800;
    /// The refill timer is shown and running.
    bool clock = false;
    /// Start of the running refill period, seconds on the local-time scale ("DialAdsTime").
    long long adsTime = 0;
    /// Cumulative sector weights in whole percent, starting with 0 (seven entries).
    std::vector<int> RateList;
    /// Target angle of the last spin, degrees.
    int rotateAngle = 0;
    /// Spin duration, seconds.
    int time = 3;
    /// Full turns per spin.
    int _cyclesNum = 5;
    /// Angle subtracted from the next target (0 for a wheel that turns about z).
    int _last = 0;
    /// The wheel is idle (false while it turns).
    bool isRotate = true;
    /// The glow, hidden while a second-level window is open.
    engine::Handle<engine::GameObject> effectBtn;
    /// Gain types won during this visit (1 speed, 2 income, 3 gift boxes), each once.
    std::vector<int> showBannerTypes;

    /// What the last paid spin gave, for the state dump: its sector (-1 before any).
    int lastSector = -1;

    /// First activation: the table, the weights, the sector labels, the ad-spin controls.
    void Awake() override;
    /// Opening: the stored ad spins, the flags, a video asked for, the video outcomes listened
    /// to; an unpaid spin from before turns again.
    void OnEnable() override;
    /// Closing: flags cleared, video outcomes no longer listened to, a turn in progress stopped
    /// (its prize waits for the next opening).
    void OnDisable() override;
    /// The glow, and the ad-spin refill against the wall clock.
    void Update(float dt) override;

    /// The diamond spin: 5 diamonds, or the diamond store when short.
    void BuyCallBack();
    /// The ad spin: asks for a video when an ad spin is left and the wheel is idle.
    void ShowRewardAdsCallBack();
    /// Closes the window (only while the wheel is idle) and shows the gain banner.
    void BtnCloseCallback();
    /// Does nothing.
    void CloseCallBack() {}

    /// The six sector labels (and prize pictures) from the table.
    void InitData();
    /// The ad-spin controls: the video button and count shown while ad spins are left (the
    /// diamond button beside it, else centred), the timer while the allowance is not full.
    void Init();
    /// Draws a sector, stores it and starts the turn; nothing while the wheel turns.
    void RunDial();
    /// Pays the prize of sector `index` (and opens the congratulation notice).
    void GetReward(int index);
    void AddToBannerType(int type);
    /// "Next Free Spin hh:mm:ss" (in the player's language) for `t` seconds.
    static std::string Long2Time(long long t);
    void ShowRewardedAd();
    void LoadRewardedAd();
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();

    /// The label of a sector's table row.
    static std::string SectorLabel(const ConfigRow& row, std::string_view current);
    /// The prize picture of a sector's table row ("" for a type that pays nothing).
    static std::string SectorPicture(const ConfigRow& row);
    /// The sector of a draw r (1 to 99) over cumulative weights; 1 when none holds it.
    static int SectorOfDraw(const std::vector<int>& rateList, int r);
    /// The cumulative weights of the rows ("Rate" × 100, truncated), starting with 0.
    static std::vector<int> CumulativeRates(const std::vector<ConfigRow>& rows);

private:
    /// Turns onto `sector` (already stored as the spin to pay).
    void StartTurn(int sector);
    /// End of the turn: the prize paid and the stored sector cleared, in one action.
    void TurnEnded(int sector);
    /// The refill step of Update.
    void Refill();

    RewardedAdEvents::Subscription adEvents_;
    engine::Tweener::Id turn_ = 0;
    long long shownWait_ = -1;
};
