#pragma once

#include <cstdint>

#include "core/BigNumber.h"
#include "platform/engine/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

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

/// The newest coin pop-up when a wait that nobody watches left it unbuilt, because it would
/// fade before the wait ends. Only its age is kept: while it is young, the next laps' pay joins
/// it as it would join a built one. The coin icon holds nothing but the pop-ups, so whichever
/// was made last is the newest.
class UnbuiltCoinPopUp {
public:
    /// The newest pop-up is this unbuilt one (and has not faded yet).
    bool newest() const { return newest_; }
    /// The unbuilt pop-up still takes a lap's pay.
    bool Joinable() const { return newest_ && age_ < CoinPopUp::JoinSeconds; }
    /// A new unbuilt pop-up, made in this frame.
    void Make();
    /// A built pop-up is the newest now.
    void Forget() { newest_ = false; }
    /// Ages the pop-up by one frame of dt seconds, as a built one under `icon` would age.
    void Update(float dt, const engine::GameObject* icon);

private:
    bool newest_ = false;
    float age_ = 0;
    std::int64_t madeFrame_ = 0;
};
