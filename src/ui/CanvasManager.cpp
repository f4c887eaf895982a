/*
 * Keeps three things in step: the balances in DataManager, the labels on screen and the values
 * stored through ManagerUserInfo. Each balance operation changes DataManager first, then rewrites
 * its label and stores the result. InitData paints the whole display from state that is already
 * loaded and ends with the quick-buy offer, which GetBuildByCoin later buys at the price
 * remembered there. Update runs the per-frame clocks and the regular save. The rating flow goes
 * from a closed notice to the rating question, and its answer comes back through
 * RateGameUserAction.
 */
#include "ui/CanvasManager.h"

#include <cmath>

#include "board/BlocksManager.h"
#include "board/BuildPrice.h"
#include "board/Guide.h"
#include "core/ConfigFileMgr.h"
#include "core/GameSettings.h"
#include "core/GlobalKeyValue.h"
#include "core/SaveAction.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/services/IMiscServices.h"
#include "platform/services/Services.h"
#include "ui/CongratulationWindowView.h"
#include "ui/NoticeLine.h"
#include "ui/ShopManager.h"
#include "ui/ViewText.h"

namespace {

/// Seconds in the foreground until the free unit is offered again.
constexpr int FreeOfferSeconds = 60;
/// The settings key that stops further rating requests once refused or done.
constexpr std::string_view RateDisabledKey = "RateGameDisabled";

// An unset or expired reference is skipped, so a scene without one of the labels still works.
void SetLabel(const engine::Handle<engine::Label>& label, std::string_view text) {
    if (auto* l = label.Get()) {
        l->SetText(text);
    }
}

// Does nothing when the state already matches; Update calls this every frame for the free-unit
// icon.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get(); o && o->activeSelf() != active) {
        o->SetActive(active);
    }
}

void SetSize(engine::GameObject* object, engine::Vector2 size) {
    if (!object) {
        return;
    }
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
        rect->SetSize(size);
    }
}

/// A text pattern with its "{0}" replaced by the argument.
std::string WithArgument(std::string pattern, std::string_view argument) {
    // Replaces the first "{0}" only: "Coins x{0}" with "2" becomes "Coins x2". A pattern without
    // the placeholder comes back unchanged.
    if (auto at = pattern.find("{0}"); at != std::string::npos) {
        pattern.replace(at, 3, argument);
    }
    return pattern;
}

}  // namespace

void CanvasManager::Awake() {
    if (auto* rain = goldRainEffect.Get()) {
        rain->Stop();
    }
}

void CanvasManager::Update(float dt) {
    lapPays.Update(dt);
    unbuiltCoinPopUp.Update(dt, coinContant.Get());
    // Online time stands still while isBack is set, though the value is still written below.
    if (!PlaneGameManager::isBack) {
        DataManager::curOnLineTime += dt;
    }
    ManagerUserInfo::SetDataByKey("ONLINETIME", DataManager::curOnLineTime);
    // The online time and whatever else was written outside player actions are saved here,
    // between frames, about once a second: a killed game loses at most that last second.
    SaveAction::CommitIfDue();

    // While an offer is open the return below keeps freeTime from counting, so the next wait
    // starts only after isFree has been cleared.
    if (DataManager::isFree) {
        SetActive(shopFreeIcon, true);
        return;
    }
    SetActive(shopFreeIcon, false);
    DataManager::freeTime += dt;
    if (int(DataManager::freeTime) == FreeOfferSeconds) {
        // Back to zero now, so that the next wait is a full one; the icon itself appears on the
        // next frame, through the isFree branch above.
        DataManager::freeTime = 0;
        DataManager::isFree = 1;
        ManagerUserInfo::SetDataByKey("IsExitFree", 1);
    }
}

void CanvasManager::ShowCoins() {
    std::string text = DataManager::coins.ToString();
    SetLabel(coinText, text);
    SetLabel(leftCoinText, text);
}

// Spending leaves incomeAll untouched, so the lifetime income does not fall with the balance. The
// new values are only set here; unlike UpdateDiamond this does not call SaveData, and the regular
// commit in Update follows.
void CanvasManager::UpdateCoin(std::string_view symbol, const BigNumber& bigNumber) {
    if (symbol == "+") {
        DataManager::coins.Add(bigNumber);
        DataManager::incomeAll.Add(bigNumber);
        ManagerUserInfo::SetBigNumberByKey("IncomeAll", DataManager::incomeAll);
    } else {
        DataManager::coins.Minus(bigNumber);
    }
    ShowCoins();
    ManagerUserInfo::SetBigNumberByKey("Coins", DataManager::coins);
}

void CanvasManager::UpdateDiamond(std::string_view symbol, const BigNumber& bigNumber) {
    // Lives until the function returns, so its scope spans the balance, the SaveData call and the
    // accumulated count.
    SaveAction action;
    if (symbol == "+") {
        DataManager::diamond.Add(bigNumber);
        // The cast drops any fraction; the rating reward BigNumber(20, 1) counts as 20. Spent
        // diamonds do not lower this count.
        DataManager::AddAccumulativeDiamond(int(bigNumber.number));
    } else {
        DataManager::diamond.Minus(bigNumber);
    }
    SetLabel(diamondText, DataManager::diamond.ToString());
    ManagerUserInfo::SetBigNumberByKey("Diamond", DataManager::diamond);
    ManagerUserInfo::SaveData();
    DataManager::SaveAccumulativeDiamond();
}

void CanvasManager::UpdatePathCoin(std::string_view symbol, const BigNumber& bigNumber) {
    if (symbol == "+") {
        DataManager::pathCoins.Add(bigNumber);
    } else {
        DataManager::pathCoins.Minus(bigNumber);
    }
    SetLabel(pathCoinText, DataManager::pathCoins.ToString());
    ManagerUserInfo::SetBigNumberByKey("PathCoins", DataManager::pathCoins);
}

// UpdateOther changes and stores the base income and writes it to the label; the label is then
// overwritten with the multiplied value. With a base number of 3 and a multiplier of 2, the label
// is built from 6 in the same units while 3 stays stored. Storing the product instead would apply
// the multiplier again at the next change.
void CanvasManager::UpdateIncomeSec(std::string_view symbol, const BigNumber& bigNumber) {
    UpdateOther(symbol, bigNumber);
    BigNumber shown(DataManager::incomeSec.number * double(DataManager::buffIncome),
                    DataManager::incomeSec.units);
    UpdateIncomeSecText(shown.ToString());
}

void CanvasManager::UpdateOther(std::string_view symbol, const BigNumber& bigNumber) {
    if (symbol == "+") {
        DataManager::incomeSec.Add(bigNumber);
    } else {
        DataManager::incomeSec.Minus(bigNumber);
    }
    UpdateIncomeSecText(DataManager::incomeSec.ToString());
    ManagerUserInfo::SetBigNumberByKey("IncomeSecond", DataManager::incomeSec);
}

void CanvasManager::UpdateIncomeSecText(std::string_view text) {
    // The suffix is looked up on the first call and kept for the life of this object, with "/s"
    // when the table has no entry.
    if (!perSecondLoaded_) {
        perSecond_ = ConfigFileMgr::GetContentByKey("PerSecond").value_or("/s");
        perSecondLoaded_ = true;
    }
    if (auto* label = incomeSecText.Get()) {
        std::string line;
        line.reserve(text.size() + perSecond_.size());
        line.append(text).append(perSecond_);
        label->SetText(line);
    }
    // Counts the rewrite even when no label is set; UpdateIncomeSec raises it twice, once through
    // UpdateOther and once for the final text.
    ++incomeTextVersion_;
}

// Only the experience is read from the store here. The balances, level, rank, highest unit level
// and unit lists come from DataManager, so they must be loaded before this runs.
void CanvasManager::InitData() {
    isOnShop = false;
    ShowCoins();
    SetLabel(pathCoinText, DataManager::pathCoins.ToString());
    SetLabel(diamondText, DataManager::diamond.ToString());

    DataManager::exp = ManagerUserInfo::GetIntDataByKey("Exp");
    int required = GetIntDataByKey(DataManager::userConfigDic, "Exp", 0);
    // Guards the division when the level's row gives no positive requirement. 30 of 120 gives a
    // fill of 0.25; the ratio is not capped here.
    float fill = required > 0 ? float(DataManager::exp) / float(required) : 0.0f;
    if (auto* bar = expImg.Get()) {
        bar->SetFillAmount(fill);
    }
    platform::Services::Log().Debug("expProgress: " + PlaneGameManager::DefaultText(fill) + " = " +
                                    std::to_string(DataManager::exp) + "/" +
                                    std::to_string(required));

    SetLabel(playerLvText, std::to_string(DataManager::lv));
    ShowPlayerName();
    // The permanent multiplier reads "Coins x1" in the player's language.
    SetLabel(playerBuffText,
             WithArgument(ConfigFileMgr::GetContentByKey("PlayerBuff").value_or("Coins x{0}"),
                          PlaneGameManager::DefaultText(DataManager::buffIncome)));
    // Shows the base income; the multiplier appears separately in the badge above until
    // UpdateIncomeSec next rewrites the label.
    UpdateIncomeSecText(DataManager::incomeSec.ToString());
    // A rank of 0 or below means there is no place to show.
    SetLabel(rankingText, DataManager::rank > 0 ? std::to_string(DataManager::rank) : "--");
    InitShowBuild();
    InitCanvas();
}

void CanvasManager::ShowPlayerName() {
    // Without a signed-in name the badge still says who plays, in the player's language.
    SetLabel(playerNameText, view_text::PlayerName(ManagerUserInfo::GetStringValueByKey("Name")));
}

void CanvasManager::InitCanvas() {
    // The buttons only ever appear; a lower level never hides them again.
    if (DataManager::getMaxBuildLv > 2) {
        if (auto* b = speedBtn.Get()) {
            b->gameObject().SetActive(true);
        }
        if (auto* b = shopBtn.Get()) {
            b->gameObject().SetActive(true);
        }
    }
    if (DataManager::getMaxBuildLv > 7) {
        SetActive(spin, true);
        SetActive(questsBtn, true);
    }
}

// Levels count from 1 and the lists from 0, hence the "- 1" at each access. With highest level 5,
// configs[4] is read; if its ShowLv is 3, the offer takes configs[2], buildInfoList[2] and the
// icon BICON3. A level outside the lists returns early and leaves the previous offer, price and
// icon as they were.
void CanvasManager::InitShowBuild() {
    platform::Services::Log().Debug("InitShowBuild");
    const auto& configs = DataManager::buildConfigList;
    int highest = DataManager::getMaxBuildLv;
    if (highest < 1 || highest > int(configs.size())) {
        return;
    }
    int a = GetIntDataByKey(configs[highest - 1], "ShowLv", 0);
    if (a < 1 || a > int(configs.size()) || a > int(DataManager::buildInfoList.size())) {
        return;
    }
    const ConfigRow& row = configs[a - 1];
    // The cast gives null when the entry is of another type; the price is then worked out for 0
    // purchases and GetBuildByCoin declines to buy.
    showBuildModel = std::dynamic_pointer_cast<ModelBuild>(DataManager::buildInfoList[a - 1]);

    // The shop's price rule: a level never bought costs its base price, without the discount.
    showPriceBigNumber = BuildPrice::CoinPrice(row, showBuildModel ? showBuildModel->BuyNum : 0);
    SetLabel(showBuildPriceText, showPriceBigNumber.ToString());

    // The old icon goes before the new one is made, otherwise each recalculation would leave
    // another icon under the button.
    if (auto* old = showBuildIcon.Get()) {
        scene().Destroy(old);
        showBuildIcon.Reset();
    }
    engine::GameObject* button = showBuild.Get();
    if (!button) {
        return;
    }
    engine::GameObject& icon =
        scene().Instantiate("Prefabs/BuildIcon/BICON" + std::to_string(a), button);
    // The icon sits in the button's left slot; the flat icon needs no turn.
    if (auto* rect = icon.GetComponent<engine::RectTransform>()) {
        // Equal anchors pin the icon to the middle of the button's left edge, so 52 is measured
        // from that edge whatever the button's width.
        rect->SetAnchors({0, 0.5f}, {0, 0.5f});
        rect->SetAnchoredPosition({52, 0});
    }
    icon.transform().SetLocalScale({1, 1, 1});
    engine::GameObject* first = icon.GetChild(0);
    SetSize(first, {50, 50});
    SetSize(first ? first->GetChild(0) : nullptr, {25, 25});
    if (engine::GameObject* raw = icon.FindChild("RawImage")) {
        SetSize(raw, {70, 70});
        if (engine::GameObject* no = raw->FindChild("No")) {
            no->transform().SetLocalPosition({-26, -21, 0});
        }
    }
    // Kept so that the next call can find this icon and remove it.
    showBuildIcon = engine::Handle<engine::GameObject>(&icon);
}

// Charges the price stored by the last InitShowBuild and does not work it out again. Whoever
// changes BuyNum or the highest level has to call InitShowBuild, or the button keeps the old
// offer.
void CanvasManager::GetBuildByCoin() {
    BlocksManager* board = blocksManager();
    if (!board || !showBuildModel) {
        return;
    }
    // The tutorial's buy step counts the press, whether or not the purchase goes through.
    Guide::QuickBuyPressed(scene());
    board->CreatBuildingByCoin(showPriceBigNumber, *showBuildModel, showBuildModel->BuildLv, 0);
}

void CanvasManager::ShowShop() {
    // The panel opens first so that its lists have measured themselves before they fill.
    SetActive(store, true);
    if (auto* panel = store.Get()) {
        if (auto* shop = panel->GetComponent<ShopManager>()) {
            shop->SetBuildList(0);
        }
    }
}

int CanvasManager::GetIntDataByKey(const ConfigRow& dic, std::string_view key, int value) {
    return GlobalKeyValue::GetIntDataByKey(dic, key, value);
}

// `value` is an int although the result is a float, so a caller's 0.5 would be passed on as 0. The
// same holds for the double variant.
float CanvasManager::GetFloatDataByKey(const ConfigRow& dic, std::string_view key, int value) {
    return GlobalKeyValue::GetFloatDataByKey(dic, key, value);
}

double CanvasManager::GetDoubleDataByKey(const ConfigRow& dic, std::string_view key, int value) {
    return GlobalKeyValue::GetDoubleDataByKey(dic, key, value);
}

void CanvasManager::ShowWarning(std::string_view type, float seconds) {
    const std::string line = ConfigFileMgr::GetContentByKey(type).value_or(std::string(type));
    // Without a notice line in the scene the warning is dropped silently; ShowSaleNotice behaves
    // the same way.
    if (NoticeLine* notice = noticeLine()) {
        notice->Show(line, seconds);
    }
}

void CanvasManager::ShowSaleNotice(int blockId, int level, const BigNumber& price) {
    if (NoticeLine* notice = noticeLine()) {
        notice->ShowSale({blockId, level, price});
    }
}

NoticeLine* CanvasManager::noticeLine() {
    engine::GameObject* line = Warning.Get();
    return line ? line->GetComponent<NoticeLine>() : nullptr;
}

// Smoke that is still playing is left to finish rather than restarted by a second call.
void CanvasManager::TrashSmokeEffectShow() {
    if (auto* smoke = trashSmokeEffect.Get(); smoke && !smoke->IsPlaying()) {
        smoke->Play();
    }
}

void CanvasManager::ShowBuffGetBanner(const std::vector<int>& showTypes) {
    engine::GameObject* bannerObject = banner.Get();
    if (!bannerObject || showTypes.empty()) {
        return;
    }
    // A single gain needs no timing and is shown at once. The type serves directly as the child
    // index, because the icons are children 1 to 3.
    if (showTypes.size() == 1) {
        bannerObject->SetActive(true);
        if (engine::GameObject* icons = bannerObject->GetChild(0)) {
            if (engine::GameObject* icon = icons->GetChild(std::size_t(showTypes[0]))) {
                icon->SetActive(true);
            }
        }
        return;
    }
    // All sequences start now, each with its own delay: for {1, 3} the first waits 0 s and the
    // second 2 s.
    for (std::size_t i = 0; i < showTypes.size(); ++i) {
        StartSequence(ShowBannerType(2.0f * float(i), showTypes[i]));
    }
}

// Takes its arguments by value because it outlives the call that started it; the caller's vector
// may be gone by the time the wait ends.
engine::Sequence CanvasManager::ShowBannerType(float sec, int type) {
    co_await engine::Wait(sec);
    // Looked up after the wait, since the banner can disappear during it.
    engine::GameObject* bannerObject = banner.Get();
    if (!bannerObject) {
        co_return;
    }
    bannerObject->SetActive(true);
    if (engine::GameObject* icons = bannerObject->GetChild(0)) {
        for (int index = 1; index <= 3; ++index) {
            if (engine::GameObject* icon = icons->GetChild(std::size_t(index))) {
                // Switches the other two icons off as well, so type 3 following type 1 does not
                // leave both visible.
                icon->SetActive(index == type);
            }
        }
    }
}

void CanvasManager::ShowDiamondAnimation() {
    engine::GameObject* overlay = diamondAnimation.Get();
    // An active overlay marks a running effect. A further call is ignored, so its hide timer
    // cannot cut a later showing short.
    if (!overlay || overlay->activeSelf()) {
        return;
    }
    if (engine::GameObject* icon = diamondImg.Get()) {
        if (auto* animator = icon->GetComponent<engine::Animator>()) {
            animator->SetBool("isDiamondEffect", true);
        }
        if (engine::GameObject* first = icon->GetChild(0)) {
            if (auto* particles = first->GetComponent<engine::Particles>()) {
                particles->Play();
            }
        }
    }
    overlay->SetActive(true);
    StartSequence(HideDiamondAnimation());
}

engine::Sequence CanvasManager::HideDiamondAnimation() {
    co_await engine::Wait(2.5f);
    // Goes through the handle again after the wait, so an overlay destroyed meanwhile is simply
    // skipped.
    SetActive(diamondAnimation, false);
}

void CanvasManager::ShowCongratulationViewWithIcon(std::string_view sp,
                                                   std::string_view description, float w, float y,
                                                   bool hasFrame, std::function<void(int)> type) {
    // Without the window `type` is never called, so nothing essential may depend on the callback
    // alone.
    engine::GameObject* window = congratulationView.Get();
    if (!window) {
        return;
    }
    // A notice already up is replaced: its text and callback give way to the new one.
    window->SetActive(true);
    if (auto* view = window->GetComponent<CongratulationWindowView>()) {
        view->InitWithIcon(sp, description, w, y, hasFrame, std::move(type));
    }
}

bool CanvasManager::IsRatingDisabled() {
    // PerformDefaultBehaviour writes the 1 for a refusal and for a rating; a value never set must
    // not read as 1.
    return ManagerUserInfo::GetIntDataByKey(RateDisabledKey) == 1;
}

void CanvasManager::CongratulationViewDisableActionBack(int type) {
    // Checked again although the notice was offered under the same conditions: time has passed
    // while it was open, and the service may no longer allow a request. `type` plays no part in
    // the decision.
    if (IsRatingDisabled() || !platform::Services::Has<platform::IStoreReview>()) {
        return;
    }
    auto& review = platform::Services::Get<platform::IStoreReview>();
    if (!review.CanRequest()) {
        return;
    }
    view_text::SetShown(rateView, true);
}

// The answer is handled before the reward, so the flag that ends further requests is already set
// when UpdateDiamond calls SaveData.
void CanvasManager::RateGameUserAction(int userAction) {
    PerformDefaultBehaviour(userAction);
    if (userAction == 3) {
        UpdateDiamond("+", BigNumber(20, 1));
    }
}

void CanvasManager::PerformDefaultBehaviour(int action) {
    static constexpr const char* Names[] = {"Refuse", "Postpone", "Feedback", "Rate"};
    // The range check keeps the array access valid; any other number is logged as "Unknown" and
    // falls to the default case, which does nothing.
    const char* name = action >= 0 && action <= 3 ? Names[action] : "Unknown";
    platform::Services::Log().Debug(std::string("PerformDefaultBehaviour:") + name);
    const GameSettings& settings = GameSettings::Get();
    // On a platform without a link opener nothing opens, but the cases below still set their flag.
    auto open = [](const std::string& url) {
        if (platform::Services::Has<platform::IUrlOpener>()) {
            platform::Services::Get<platform::IUrlOpener>().Open(url);
        }
    };
    // Refusing (0) and rating (3) end further requests. Postponing (1) and feedback (2) leave the
    // flag alone, so the question can come up again.
    switch (action) {
        case 0:
            ManagerUserInfo::SetDataByKey(RateDisabledKey, 1);
            break;
        case 2:
            if (!settings.supportMail.empty()) {
                open("mailto:" + settings.supportMail);
            }
            break;
        case 3:
            // Anything other than "ios", an empty setting included, leads to the Android store
            // page.
            if (settings.storePlatform == "ios") {
                open("https://apps.apple.com/app/id" + settings.iosAppId + "?action=write-review");
            } else {
                open("https://play.google.com/store/apps/details?id=" + settings.androidPackage);
            }
            ManagerUserInfo::SetDataByKey(RateDisabledKey, 1);
            break;
        default:
            break;
    }
}
