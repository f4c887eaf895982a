/*
 * Stores an offered reward in the settings before showing it, and pays it out when the player
 * confirms. ShowRewardPanel writes the name and amount, AddGameCoin credits the canvas and zeroes
 * the stored amount, and Start shows the panel again while that amount is above zero. The stored
 * amount is what marks a reward as pending; the stored name is left behind after payment.
 */
#include "ads/UIQuilloManager.h"

#include "core/BigNumber.h"
#include "core/ConfigFileMgr.h"
#include "core/SaveAction.h"
#include "game/ManagerUserInfo.h"
#include "platform/engine/Scene.h"
#include "services/SoundManager.h"
#include "services/TrakkoMgr.h"
#include "ui/CanvasManager.h"

namespace {

// An offered reward waits here until it is paid.
constexpr const char* PendingAmountKey = "QuilloPendingAmount";
constexpr const char* PendingNameKey = "QuilloPendingName";

}  // namespace

std::string ImageData::GetSprite(std::string_view currencyName) {
    if (currencyName == "Diamond") {
        return "Sprites/Icons/Diamond";
    }
    if (currencyName == "Gold") {
        return "Sprites/Icons/Coin";
    }
    return std::string();
}

void UIQuilloManager::Awake() {
    // A later duplicate removes its own object and returns before touching Instance, through which
    // QuilloManager reaches the panel.
    if (Instance && Instance.Get() != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = engine::Handle<UIQuilloManager>(this);
}

void UIQuilloManager::OnDestroy() {
    if (Instance.Get() == this) {
        Instance = {};
    }
}

void UIQuilloManager::Start() {
    if (engine::GameObject* panel = RewardPanel.Get()) {
        panel->SetActive(false);
    }
    RefreshLanguage();
    const int pending = ManagerUserInfo::GetIntDataByKey(PendingAmountKey);
    // Has to follow the hiding above, since ShowRewardPanel turns the panel on; the other order
    // would leave a pending reward out of sight.
    if (pending > 0) {
        ShowRewardPanel(ManagerUserInfo::GetStringValueByKey(PendingNameKey), pending);
    }
}

void UIQuilloManager::RefreshLanguage() {
    // Only the exact name "German" selects the German texts; any other language gets English.
    const bool german = ConfigFileMgr::DeviceLanguage() == "German";
    if (engine::Label* info = InfoText.Get()) {
        info->SetText(german
                          ? "Herzlichen Glückwunsch zum Abschluss Ihrer Mission und zur Belohnung"
                          : "Congratulations on completing your mission and getting rewards：");
    }
    if (engine::Label* confirm = ConfirmButtonText.Get()) {
        // Written like every other button of the game, not in capitals.
        confirm->SetText(german ? "Bestätigen" : "Confirm");
    }
}

void UIQuilloManager::ShowRewardPanel(std::string_view currencyName, int balance) {
    CurrencyName = std::string(currencyName);
    CurrencyAmount = balance;
    // The service has already taken the balance: until it is paid it lives here.
    {
        // When Start calls this for a leftover reward, the same pair it has just read is written
        // back.
        SaveAction action;
        ManagerUserInfo::SetDataByKey(PendingNameKey, currencyName);
        ManagerUserInfo::SetDataByKey(PendingAmountKey, balance);
    }
    if (engine::UiImage* image = CoinImage.Get()) {
        const std::string sprite = ImageData::GetSprite(currencyName);
        // A currency without an icon hides the image instead of leaving the previous sprite up;
        // the amount still shows.
        image->gameObject().SetActive(!sprite.empty());
        if (!sprite.empty()) {
            image->SetSprite(sprite);
        }
    }
    if (engine::Label* amount = CoinNum.Get()) {
        amount->SetText("X " + std::to_string(balance));
    }
    if (engine::GameObject* panel = RewardPanel.Get()) {
        panel->SetActive(true);
    }
}

void UIQuilloManager::AddGameCoin() {
    // The payment and the end of the pending reward are saved together.
    SaveAction action;
    TrakkoMgr::TrackEvent("QuilloOfferwall", "1");
    CanvasManager* canvas = canvasManager();
    const BigNumber amount(double(CurrencyAmount), 1);
    if (canvas && CurrencyAmount > 0) {
        if (SoundManager* sound = soundManager()) {
            sound->SoundRewardClaim();
        }
        // Names are matched exactly, case included; these are the two that GetSprite has icons
        // for.
        if (CurrencyName == "Diamond") {
            canvas->UpdateDiamond("+", amount);
            canvas->ShowDiamondAnimation();
        } else if (CurrencyName == "Gold") {
            canvas->UpdateCoin("+", amount);
            if (engine::Animation* bump = canvas->coinAnimation.Get()) {
                bump->Play();
            }
        }
    }
    // Both copies are zeroed: the field stops a second press from paying, and the stored key stops
    // Start from offering the reward again.
    CurrencyAmount = 0;
    ManagerUserInfo::SetDataByKey(PendingAmountKey, 0);
    if (engine::GameObject* panel = RewardPanel.Get()) {
        panel->SetActive(false);
    }
}
