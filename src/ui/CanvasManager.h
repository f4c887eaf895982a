#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigNumber.h"
#include "core/ConfigRow.h"
#include "core/ModelBuild.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/UiImage.h"
#include "services/InternetSyn.h"
#include "ui/CoinPopUp.h"
#include "ui/LapPayPopup.h"

/// The main screen's canvas: the head-up display, the quick-buy button, the hub of the five
/// balance operations, the warning line, the gain banner, the diamond effect, the window flags,
/// the online time, the free-unit offer and the store-rating prompt. Object references are set
/// by the scene builder.
class CanvasManager : public NorvaneHelper {
public:
    template <typename T>
    using Ref = engine::Handle<T>;
    using ObjectRef = engine::Handle<engine::GameObject>;

    /// A window holds the screen: the board ignores taps and pending boxes wait.
    bool isUILayer = false;
    Ref<engine::Label> leftCoinText;
    Ref<engine::Label> coinText;
    Ref<engine::Animation> coinAnimation;
    Ref<engine::Label> diamondText;
    Ref<engine::Label> playerLvText;
    Ref<engine::Label> playerNameText;
    Ref<engine::Label> playerBuffText;
    Ref<engine::Label> pathCoinText;
    Ref<engine::Label> incomeSecText;
    Ref<engine::Label> rankingText;
    Ref<engine::Label> showBuildPriceText;
    /// Runners on the track: count " / " maximum.
    Ref<engine::Label> pathContent;
    Ref<engine::UiImage> expImg;
    Ref<engine::UiImage> showBuildImg;
    ObjectRef coinTextLeft;
    /// The warning line; its first child carries the label.
    ObjectRef Warning;
    ObjectRef diamondStore;
    ObjectRef store;
    ObjectRef OfflineWindow;
    ObjectRef buildingUnlock;
    Ref<engine::Button> speedBtn;
    Ref<engine::Button> shopBtn;
    Ref<engine::Button> quillo;
    ObjectRef buffIncomeIcon;
    Ref<engine::Label> buffIncomeText;
    ObjectRef buffSpeedIcon;
    Ref<engine::Label> buffSpeedText;
    /// The unit record offered by the quick-buy button, and its price.
    std::shared_ptr<ModelBuild> showBuildModel;
    BigNumber showPriceBigNumber;
    Ref<engine::Particles> trashSmokeEffect;
    /// The gain banner; its first child holds the gain-type icons as children 1, 2 and 3.
    ObjectRef banner;
    Ref<engine::Particles> goldRainEffect;
    ObjectRef congratulationView;
    ObjectRef diamondAnimation;
    /// The diamond icon: an animator with "isDiamondEffect"; its first child is a particle effect.
    ObjectRef diamondImg;
    ObjectRef lvUpView;
    /// The store-rating question (a window of the game).
    ObjectRef rateView;
    ObjectRef newTipObj;
    ObjectRef questsNewObj;
    /// The quick-buy button; the offered unit's icon sits under it.
    ObjectRef showBuild;
    ObjectRef buildingFreeUp;
    /// Parent of the track-capacity markers.
    ObjectRef pathCapacity;
    ObjectRef showBuildIcon;
    /// Target of flying coins.
    ObjectRef coinContant;
    ObjectRef Loading;
    ObjectRef questsView;
    /// The quest window's button, shown from highest unit level 8.
    ObjectRef questsBtn;
    ObjectRef guide;
    Ref<engine::Particles> guideEffec;
    /// The unit shop is open.
    bool isOnShop = false;
    ObjectRef shopFreeIcon;
    ObjectRef spin;
    /// The rewarded-ad loading pause is running.
    bool isAdLoading = false;
    bool isShowOfflinewView = false;
    ObjectRef trash;
    ObjectRef recycle;
    /// A second-level window is open.
    bool isOtherLayerOpen = false;
    Ref<engine::Animation> destinationEffect;
    ObjectRef GuideLayer;
    /// The lap pays shown beside the runners and not yet gone.
    LapPayStack lapPays;
    /// The newest coin pop-up at coinContant, when a wait nobody watches left it unbuilt.
    UnbuiltCoinPopUp unbuiltCoinPopUp;

    /// Stops the gold rain: it only runs during an income boost.
    void Awake() override;
    /// Online time and the free-unit offer.
    void Update(float dt) override;

    /// "+" adds to coins and to the lifetime income; anything else subtracts (floored at zero).
    void UpdateCoin(std::string_view symbol, const BigNumber& bigNumber);
    /// Changes the diamonds, counts gained ones, saves and flushes the store.
    void UpdateDiamond(std::string_view symbol, const BigNumber& bigNumber);
    void UpdatePathCoin(std::string_view symbol, const BigNumber& bigNumber);
    /// Changes the base income per second; the label shows it with the income multiplier.
    void UpdateIncomeSec(std::string_view symbol, const BigNumber& bigNumber);
    /// As UpdateIncomeSec, but the label shows the income without the multiplier.
    void UpdateOther(std::string_view symbol, const BigNumber& bigNumber);

    /// Fills every label from the loaded state, then the quick-buy offer and the buttons.
    void InitData();
    /// The name label from the stored "Name" (at start, and when the sign-in answers).
    void ShowPlayerName();
    /// Shows the speed and shop buttons from highest unit level 3, the wheel and the quests
    /// from 8.
    void InitCanvas();
    /// Recomputes the quick-buy offer: level, price and icon.
    void InitShowBuild();
    /// The quick-buy button: buys the offered unit with coins.
    void GetBuildByCoin();
    /// The shop button: opens the unit shop.
    void ShowShop();
    /// The one way a window asks for a rewarded video. The outcome reaches the windows that
    /// subscribed to RewardedAdEvents. With no video ready the loading overlay waits 3 seconds
    /// for one; if none came the player is warned and nothing is paid. Defined with the ad flow.
    void ShowRewardAd();
    /// The loading pause of a rewarded request (isAdLoading and the Loading overlay); with `ad`
    /// it then shows the video or warns "NetWordBroken".
    engine::Sequence LoadingAnimation(bool ad);
    /// The offline check at start and on each return from the background: nothing for a
    /// player whose clock was found set ahead; else the offline window when the time away
    /// earns it, then a new internet time check. Defined with the offline earnings.
    void ShowOffLineWindow();
    /// The internet time checks started by ShowOffLineWindow, ended with the HUD.
    std::vector<std::unique_ptr<InternetSyn>> timeChecks;
    /// The income label: text followed by the localized "PerSecond".
    void UpdateIncomeSecText(std::string_view text);
    /// Goes up each time the income label is rewritten (the main loop redraws it after others).
    std::uint64_t incomeTextVersion() const { return incomeTextVersion_; }

    static int GetIntDataByKey(const ConfigRow& dic, std::string_view key, int value);
    static float GetFloatDataByKey(const ConfigRow& dic, std::string_view key, int value);
    static double GetDoubleDataByKey(const ConfigRow& dic, std::string_view key, int value);

    /// Shows the warning line with the localized text of `type` (the key itself when the table
    /// has none) above every window, long enough to be read and at least `seconds`; it
    /// replaces a notice on screen.
    void ShowWarning(std::string_view type, float seconds = 0);
    /// The notice of a sale, with its Undo button for a few seconds.
    void ShowSaleNotice(int blockId, int level, const BigNumber& price);
    /// The notice line's component (nullptr in a scene without one).
    class NoticeLine* noticeLine();
    void TrashSmokeEffectShow();
    /// Gain types: 1 speed boost, 2 income boost, 3 gift boxes; several appear 2 s apart.
    void ShowBuffGetBanner(const std::vector<int>& showTypes);
    engine::Sequence ShowBannerType(float sec, int type);
    void ShowDiamondAnimation();

    /// Shows the congratulation window with an icon (`w` × `y` canvas pixels), a text, the frame
    /// when `hasFrame`, and `type` run with 1 when it closes (may be empty).
    void ShowCongratulationViewWithIcon(std::string_view sp, std::string_view description, float w,
                                        float y, bool hasFrame, std::function<void(int)> type);
    /// Close callback of the congratulation window: asks for a store rating in the game's own
    /// window when the store may ask now.
    void CongratulationViewDisableActionBack(int type);
    /// Result of the rating prompt: 0 refuse, 1 postpone, 2 feedback, 3 rate (pays 20 diamonds).
    void RateGameUserAction(int userAction);
    static void PerformDefaultBehaviour(int action);
    /// Rating requests are no longer made (refused or done).
    static bool IsRatingDisabled();

private:
    void ShowCoins();
    engine::Sequence HideDiamondAnimation();
    std::uint64_t incomeTextVersion_ = 0;
    std::string perSecond_;
    bool perSecondLoaded_ = false;
};
