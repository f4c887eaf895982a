#pragma once

#include "core/BigNumber.h"
#include "platform/engine/Component.h"

/// A lap's coins floating up beside the HUD's coin balance ("Prefabs/UI/coin"): it rises and
/// fades, then removes itself. Laps that end while the newest one has barely left add their pay
/// to it, so a busy track shows one growing amount instead of a pile of unreadable ones.
class CoinPopUp : public engine::Component {
public:
    static constexpr float Seconds = 1;
    /// It rises over the coin balance, not off the top of the screen.
    static constexpr float RisePixelsPerSecond = 40;
    /// A pop-up younger than this takes the next lap's pay: by then it has risen one line.
    static constexpr float JoinSeconds = 0.6f;

    /// Adds `pay` to the amount shown.
    void Add(const BigNumber& pay);
    /// Still low enough that a new pop-up would cover it.
    bool Joinable() const;
    const BigNumber& amount() const { return amount_; }

    void Update(float dt) override;

private:
    BigNumber amount_;
    float age_ = 0;
};
