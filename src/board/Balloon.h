#pragma once

#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

/// The bonus balloon's tap: a press draws the reward it offers (two gift boxes or the income
/// boost), the release opens the reward page with that offer and sends the balloon out of
/// sight. Taps are ignored while a window holds the screen.
class Balloon : public NorvaneHelper {
public:
    /// 0 two gift boxes, 1 the income boost.
    int rewardType = 0;
    /// The reward page (its CommonAdWindowView), opened by a tap.
    engine::Handle<engine::GameObject> rewardPage;

    void OnPointerDown() override;
    void OnPointerUp() override;

    /// Draws r from 1 to 99: even r offers the income boost (49 in 99), odd r the boxes.
    void RandomRewardType();
    /// Opens the reward page with the drawn offer; the next balloon comes after the normal
    /// interval.
    void ShowRewardPage();
    /// Ends the flight: the flags go down and the balloon leaves the view.
    void StopMoving();
    /// The balloon's sound.
    void PlayingMusic();

private:
    /// The press that belongs to the coming release was taken (no window was open).
    bool pressed_ = false;
};
