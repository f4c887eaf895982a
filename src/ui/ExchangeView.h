#pragma once

#include "core/BigNumber.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sequence.h"

/// The exchange window: coins turn into path coins at 10 000 coins each. The player picks a
/// whole number of path coins with plus, minus, maximum and minimum, never more than the coins
/// pay. It opens by itself, over the unit shop or over the diamond store, and keeps the HUD's
/// window flags right in each case. Object references are set by the scene builder.
class ExchangeView : public NorvaneHelper {
public:
    /// Coins one path coin costs.
    static constexpr double CoinsPerPathCoin = 10000;

    engine::Handle<engine::Label> exchangeNumText;
    engine::Handle<engine::Label> useCoinsText;
    engine::Handle<engine::Button> exchangeBtn;
    engine::Handle<engine::Particles> effect1;
    /// Shown on an exchange, hidden 2.5 seconds later.
    engine::Handle<engine::GameObject> effect2;
    /// The coins the player holds, shown under the cost.
    engine::Handle<engine::Label> haveCoinsText;
    /// The path coins chosen; starts at 0 and survives closing the window.
    BigNumber exchangeNum{0, 1};
    /// The least and the step of a choice (comparisons fix their argument, so not const).
    BigNumber min{0, 1};
    BigNumber one{1, 1};
    /// The cost of exchangeNum in coins.
    BigNumber useCoinsNum{0, 1};
    /// This window was opened over another window.
    static inline bool isSecoundView = false;

    /// Forgets the window flag a test or an earlier scene left behind.
    static void Reset() { isSecoundView = false; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The exchange button is enabled exactly while the choice is above 0.
    void Update(float dt) override;

    void Add();
    void Minus();
    void Max();
    void Min();
    /// Pays the chosen path coins with coins and goes back to 0.
    void Exchange();
    /// The coins can pay the current choice.
    bool Check();
    void SetUseCoinsText();
    engine::Sequence EffectHide();

    /// The cost of `pathCoins` in coins, as shown and compared.
    static BigNumber CostOf(const BigNumber& pathCoins);
    /// The most path coins `coins` pay, at the granularity of the coins' exponent.
    static BigNumber MaxFor(const BigNumber& coins);
    /// The window was opened over the diamond store (the store stays open when it closes).
    bool openedOverStore() const { return openedOverStore_; }

private:
    void ShowChoice();
    void ShowHaveCoins();
    /// Says why the choice stays: one more paw coin costs more coins than the player has.
    void TellCoinsShort();
    bool openedOverStore_ = false;
    double shownCoinsNumber_ = -1;
    int shownCoinsUnits_ = 0;
};
