#pragma once

#include "game/NorvaneHelper.h"

/// The store-rating question in a window of the game: rate (20 diamonds and the store page),
/// later, send feedback (the mail client), or never. Opened by the congratulation window's
/// close callback when the store may ask; the window holds the screen while it is open.
class RateView : public NorvaneHelper {
public:
    /// The answers, as the HUD's rating result takes them.
    static constexpr int Never = 0, Later = 1, Feedback = 2, Rate = 3;

    void OnEnable() override;
    void OnDisable() override;
    /// A button: hands the answer to the HUD (which pays and opens what it asks for) and closes.
    void Choose(int userAction);
};
