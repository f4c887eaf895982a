#pragma once

class CanvasManager;

/// How a window marks the HUD's window flags while it is open. Every window that takes the
/// player's attention holds the screen (`isUILayer`: the board ignores presses and pending boxes
/// wait); a window of the second level (the wheel, the ranking, the promotion layer) also marks
/// `isOtherLayerOpen`. Each call does nothing without a HUD.
namespace window_layer {

enum class Level { Screen, Second };

/// The window opened over the board.
void Open(CanvasManager* canvas, Level level = Level::Screen);
/// The window closed: the flags its Open set are cleared.
void Close(CanvasManager* canvas, Level level = Level::Screen);

/// The diamond store and the exchange open over each other or over any window: such a window
/// holds the screen only when nothing holds it yet, and marks the second level either way.
/// Returns whether it opened over another window (then it leaves the screen held on closing).
bool OpenOver(CanvasManager* canvas);
/// Closes a window opened with OpenOver: the screen is let go unless it opened over another
/// window; the second level stays marked only while `secondLevelStays`.
void CloseOver(CanvasManager* canvas, bool openedOver, bool secondLevelStays);

}  // namespace window_layer
