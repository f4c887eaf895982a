#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ads/PurchaseEvents.h"
#include "core/BigNumber.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/UiImage.h"

/// Runs the main scene: the start-up in its fixed order, the per-frame step (boost timers,
/// income display, score report, dropped boxes), the balloon cycle and the app's pauses.
class PlaneGameManager : public NorvaneHelper {
public:
    /// The balloon's normal interval, in seconds.
    static constexpr float BallonShowIntgerval = 15;
    /// Speed factor without a boost; a speed boost multiplies it by 4.
    static constexpr float BaseSpeed = 1.5f;
    /// What the income boost multiplies the income by, and the speed boost the dogs' pace.
    static constexpr int IncomeBoostFactor = 5;
    static constexpr int SpeedBoostFactor = 4;

    // Set when the start-up has finished; the per-frame step does nothing before.
    bool GAMESTART = false;
    /// Seconds since the boost timers were last saved.
    float timeSaveInterval = 0;
    /// Seconds since the last score report.
    float repostTime = 0;
    /// Seconds since the last dropped box.
    float airDropBoxByRandomTime = 0;
    /// Seconds between dropped boxes, drawn from 3 to 10.
    int randomTime = 3;
    /// The tutorial is running: no boxes drop.
    bool isGuideStep = false;
    /// The balloon's next interval has to be set back to the normal one.
    bool isNeedChangeShowIntval = false;
    /// The balloon; its animator has the bools "isShow", "isLeft", "isRight".
    engine::Handle<engine::GameObject> ballon;
    /// One marker per runner place on the track.
    std::vector<engine::Handle<engine::GameObject>> paths;
    /// The banner backdrop, hidden at start-up.
    engine::Handle<engine::UiImage> Black;
    /// The board hand: shows a possible merge or the way to the track after guideTimeWait
    /// seconds without a press or release on a unit (and at once when the tutorial asks).
    /// guideTime counts the idle seconds; guideStart: a hint has been started; isGuideShow: the
    /// hand is moving; guideVector: where it starts; targetPos: its goal in merge mode;
    /// startPos: the track's start (taken from the start gate when the board is built).
    float guideTime = 0;
    engine::Handle<engine::GameObject> guide;
    /// The ring a tap of the board hand leaves.
    engine::Handle<engine::GameObject> guideClickedEffect;
    bool isGuideShow = false;
    bool guideStart = false;
    engine::Vector3 guideVector;
    engine::Vector3 startPos{-17, 15, -18};
    engine::Vector3 targetPos{-17, 15, -18};

    /// The app is in the background; the online-time count stops.
    static inline bool isBack = false;
    static inline bool isSpeedUp = false;
    static inline bool isIncomeUp = false;
    /// The stored online time at start, seconds.
    static inline float lastOnlineTime = 0;
    /// Idle seconds before the tutorial pointer is shown.
    static inline float guideTimeWait = 60;
    /// A full-screen advertisement or a purchase is in progress: pauses are not time away.
    static inline bool isAd = false;

    /// The start-up, when the scene creates the object.
    void Awake() override;
    void Update(float dt) override;
    /// paused true: the app goes to the background; false: it comes back.
    void OnApplicationPause(bool paused) override;
    /// Listens to the purchase service's outcomes while active (with the purchase handlers).
    void OnEnable() override;
    void OnDisable() override;

    /// A product was bought: a diamond pack pays its diamonds and sends its event.
    void OnPurchaseCompleted(std::string_view product);
    /// A purchase was cancelled or failed: nothing is paid.
    void OnPurchaseFailed(std::string_view product);

    void Init();
    /// The HUD's income-buff label: the localized "Income" pattern with buffIncome.
    void SetBuffIncomeText();
    /// No banner advertisement is shown: hides the banner backdrop.
    void ShowBannerAd();
    /// Reports incomeAll to the leaderboard when the game services are signed in.
    void ReportScore();
    /// The runner-place markers under the HUD's capacity holder, and the capacity label.
    void InitPathView();
    /// Builds the board from the block records.
    void InitBlock();
    /// Places the front box of the gift-box queue on the first free block (if there is one).
    void GetGiftBox();
    void InitBallon();
    void StopBallon();
    /// Adds merge experience and raises the player level (defined with the level code).
    void RefreshLevelData(int exp, bool queue);

    /// Start-up: shows the tutorial layer while the tutorial is not finished (defined with the
    /// board hand).
    void GamePlayGuide();
    /// Starts the board hand on a possible merge (track full, or the tutorial's merge step) or
    /// on the way from an idle unit to the track.
    void ShowGuideAnimation();
    /// The hand's tap at its start point: hide, back to the start, tap, move again.
    void GuideReturen();
    /// A press or release on a unit: the hand goes and the idle count starts over.
    void StopGuideAnimation();

    /// The leaderboard score of a lifetime income: the mantissa rounded half to even, times
    /// 1000 per exponent step above 1, saturating at the largest 64-bit integer.
    static std::int64_t ScoreOfIncome(const BigNumber& incomeAll);
    /// The default text of a float: the shortest form that reads back the same ("1.5", "6").
    static std::string DefaultText(float value);

    /// Puts the static fields back to their start values (tests, a fresh scene).
    static void ResetStatics();

private:
    engine::Sequence BallonCycle();
    void StepBoosts(float dt);
    void ShowIncomePerSecond();
    void DrawRandomTime();
    /// The board hand's part of the frame.
    void StepGuideHand(float dt);
    void PlaceGuideHand();

    // What the income label and the buff labels were last drawn from, so they are only
    // re-formatted when something changed.
    double shownIncomeNumber_ = -1;
    int shownIncomeUnits_ = 0;
    std::uint64_t shownIncomeVersion_ = 0;
    int shownIncomeSeconds_ = -1;
    int shownSpeedSeconds_ = -1;
    PurchaseEvents::Subscription purchases_;
    // The board hand: where it is now (world), and the phase of its tap sequence (0 none, then
    // 1 to 3 for its three waits) with the seconds left in that phase.
    engine::Vector3 guideAt_;
    int guideReturnPhase_ = 0;
    float guideReturnLeft_ = 0;
    float guideTapAge_ = -1;
};
