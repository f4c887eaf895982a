#pragma once

#include "game/NorvaneHelper.h"
#include "platform/engine/Button.h"

/// The question Escape asks when no window is left to close: leave the game or keep playing.
/// An in-game window in the game's look and the player's language. "No" is its close button
/// ("CloseBtn"), so Escape pressed again keeps playing as well; "Yes" ("QuitBtn") asks the app
/// to end. Object references are set by the scene builder.
class QuitView : public NorvaneHelper {
public:
    engine::Handle<engine::Button> yesBtn;
    engine::Handle<engine::Button> noBtn;

    /// While open the window holds the screen: the board ignores presses behind it.
    void OnEnable() override;
    void OnDisable() override;

    /// "No": closes the window.
    void NoCallBack();
    /// "Yes": the app ends after this frame.
    void YesCallBack();
};
