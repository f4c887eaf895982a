#pragma once

#include <string>
#include <string_view>

#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/UiImage.h"

/// The currency icons of the offerwall's rewards, by currency name.
struct ImageData {
    /// The sprite path of a currency's icon, or "" for a currency the game does not pay.
    static std::string GetSprite(std::string_view currencyName);
};

/// The offerwall's reward panel: shows what was earned and pays it when confirmed. What is
/// offered is kept in the settings store until it is paid, so a game stopped in between shows
/// the panel again at the next start instead of losing the reward; it is never paid twice.
class UIQuilloManager : public NorvaneHelper {
public:
    static inline engine::Handle<UIQuilloManager> Instance;

    engine::Handle<engine::GameObject> RewardPanel;
    engine::Handle<engine::Label> InfoText;
    engine::Handle<engine::Label> CoinNum;
    engine::Handle<engine::Label> ConfirmButtonText;
    engine::Handle<engine::UiImage> CoinImage;
    int CurrencyAmount = 0;
    std::string CurrencyName;

    void Awake() override;
    /// Hides the panel, sets its texts, and offers again a reward left unpaid.
    void Start() override;
    void OnDestroy() override;

    void ShowRewardPanel(std::string_view currencyName, int balance);
    /// The confirm button: pays the offered amount once and hides the panel.
    void AddGameCoin();
    void RefreshLanguage();
};
