#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/engine/Math.h"

namespace platform {
class HeadlessDriver;
}

/// What a player sees of one block: the dog's level, whether it is out running, a gift box.
struct SeenBlock {
    int index = 0;
    int level = 0;
    bool running = false;
    bool box = false;
    bool boxOpening = false;
    bool Empty() const { return level == 0 && !box; }
    bool IdleDog() const { return level > 0 && !box && !running; }
};

/// What is on the screen at a look: the board, the track's counter, the quick-buy button's
/// price against the coin counter, the balloon and the windows in front.
struct SeenGame {
    std::vector<SeenBlock> blocks;
    int runners = 0;
    int runnerPlaces = 0;
    bool canAffordQuickBuy = false;
    /// The coin counter shows enough for several quick buys in a row (three of its price).
    bool canAffordQuickBuys = false;
    int quickBuyLevel = 0;
    bool balloonFlying = false;
    bool videoShowing = false;
    bool offlineWindowOpen = false;
    bool balloonPageOpen = false;
    /// The speed-up button is on the HUD, and the runners draw their speed trail (the speed
    /// boost is running).
    bool speedButtonShown = false;
    bool speedTrails = false;
    bool speedUpWindowOpen = false;
    /// The wheel's button is on the HUD; its window is open, its ad-spin button shown, and
    /// whether the wheel stands still.
    bool spinShown = false;
    bool wheelOpen = false;
    bool wheelAdSpin = false;
    bool wheelTurning = false;
    /// The quest button carries its mark: a task is done and waits to be claimed.
    bool questsMarked = false;
    /// The speech panel of the tutorial's coach that waits for a tap, or -1.
    int guidePanel = -1;
};

/// The player's hands and eyes on the headless game: taps by path, drags between blocks, the
/// start gate and the trash, and the visible state.
class PlayerHands {
public:
    explicit PlayerHands(platform::HeadlessDriver& driver) : driver_(driver) {}

    SeenGame Look();
    /// Taps the button at `path`, or the world object there (the balloon); false when it
    /// cannot be tapped now.
    bool Tap(const std::string& path);
    /// Lets the game run on while the player watches.
    void Wait(float seconds);
    /// Drags the dog on block `from` to a block index, "start" or "trash" and waits until the
    /// board has settled; false when there was nothing to drag.
    bool Drag(int from, const std::string& to);
    /// Taps the dog or gift box on a block (opens a box, calls a runner back).
    bool TapBlock(int block);
    /// What Escape does: closes the topmost window; false when none was open.
    bool CloseTopWindow();
    /// Taps the button `button` of every shown entry under `list`; the number tapped.
    int TapEach(const std::string& list, const std::string& button);

private:
    platform::HeadlessDriver& driver_;
    std::vector<engine::UiDrawItem> scratch_;
};

/// When a player model is in the game: from `start` (seconds of game time) for `length`.
struct Visit {
    double start = 0;
    double length = std::numeric_limits<double>::infinity();
};

/// A way of playing: when the player comes, how often they look, what they do at a look.
/// Every model plays greedily while it is there; they differ in their time and their ads.
class PlayerModel {
public:
    virtual ~PlayerModel() = default;
    virtual std::string Name() const = 0;
    /// The visit that is under way at `now`, or the next one.
    virtual Visit NextVisit(double now) const = 0;
    /// Seconds between two looks during a visit.
    virtual double LookSeconds() const { return 3.0; }
    /// Whether the player takes this offered video (called once per offer).
    virtual bool TakesVideo() = 0;

    /// One look: close or answer what is in front, open boxes, tap the balloon, merge every
    /// pair, keep the track full with the best dogs, keep the speed boost going with videos,
    /// buy with the quick-buy button, sell the lowest dog when the board is full. Returns the
    /// videos started.
    int Play(PlayerHands& hands);
    /// The player comes back to the game: offers let go during the last visit are looked at
    /// again.
    void StartVisit() {
        speedDeclined_ = false;
        looksSinceWheel_ = WheelEveryLooks;
    }

private:
    /// Looks between two glances at the wheel's ad spins during a long visit (an hour at a look
    /// every three seconds); it refills one spin every eight hours.
    static constexpr int WheelEveryLooks = 1200;
    bool speedDeclined_ = false;
    int looksSinceWheel_ = WheelEveryLooks;
};

class ActivePlayer : public PlayerModel {
public:
    std::string Name() const override { return "active"; }
    Visit NextVisit(double now) const override { return {now}; }
    bool TakesVideo() override { return true; }
};

/// Three visits of ten minutes a day (the day starts with the first), away in between.
class CasualPlayer : public PlayerModel {
public:
    std::string Name() const override { return "casual"; }
    Visit NextVisit(double now) const override;
    bool TakesVideo() override { return (offers_++ % 2) == 0; }

private:
    int offers_ = 0;
};

/// A visit of three minutes every four hours; never watches a video.
class IdlePlayer : public PlayerModel {
public:
    std::string Name() const override { return "idle"; }
    Visit NextVisit(double now) const override;
    bool TakesVideo() override { return false; }
};

/// The model of that name ("active", "casual", "idle"), or nullptr.
std::unique_ptr<PlayerModel> MakePlayerModel(const std::string& name);
