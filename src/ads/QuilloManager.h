#pragma once

#include <string>
#include <string_view>

#include "game/NorvaneHelper.h"
#include "platform/engine/Handle.h"

/// The bridge to the offerwall: offers completed there pay the player in a currency kept on
/// the service's side. Whenever a balance is found it is spent whole at once and the same
/// amount is offered to the player, as diamonds ("Diamond") or coins ("Gold"), on the reward
/// panel. One instance in the scene.
class QuilloManager : public NorvaneHelper {
public:
    static constexpr std::string_view Offerwall = "Offerwall";
    /// A balance above this is not believed: it is refused with a log line and not spent.
    static constexpr int MaxBalance = 1000000;

    static inline engine::Handle<QuilloManager> Instance;

    std::string output;
    /// The balance last reported, i.e. the amount being spent.
    int CurrencyAmount = 0;
    std::string CurrencyName;

    void Awake() override;
    void OnDestroy() override;

    /// True when connected; otherwise asks to connect and answers false.
    bool isQuilloConnect();
    /// Asks for the balance (when connected); a positive one is spent and offered.
    void GetCurrencyBalance();
    bool IsContentReady(std::string_view placementName);
    void ShowQuilloPlacement(std::string_view placementName);

    /// The balance answer: a positive, believable balance is spent whole.
    void OnBalance(const std::string& currencyName, int balance);
    /// The spend answer: the reward panel offers what was spent.
    void OnSpent(const std::string& currencyName);
    void OnSpendFailed();
};
