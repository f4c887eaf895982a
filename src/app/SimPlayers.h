#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace platform {
class HeadlessDriver;
}
namespace engine {
class GameObject;
}
class BlocksManager;
class CanvasManager;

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
    /// The coach's tutorial is on screen (it asks for a quick-buy).
    bool tutorial = false;
};

/// What the hands did, counted for the balance report (never read by a model).
struct HandsCount {
    int quickBuys = 0;
    int sold = 0;
    /// Coins the trash bin paid for the dogs sold.
    double soldCoins = 0;
};

/// The player's hands and eyes on the headless game: taps by path, drags between blocks, the
/// start gate and the trash, and the visible state. The objects a look reads are found once
/// per game and kept.
class PlayerHands {
public:
    explicit PlayerHands(platform::HeadlessDriver& driver);

    SeenGame Look();
    /// Taps the button at `path`, or the world object there (the balloon); false when it
    /// cannot be tapped now.
    bool Tap(const std::string& path);
    /// Lets the game run on while the player watches.
    void Wait(float seconds);
    /// Drags the dog on block `from` to a block index, "start" or "trash" and waits until the
    /// board has settled; false when there was nothing to drag.
    bool Drag(int from, const std::string& to);
    /// Drops the dog on block `from` into the trash bin.
    bool Sell(int from);
    /// Presses the quick-buy button.
    bool QuickBuy();
    /// Taps the dog or gift box on a block (opens a box, calls a runner back).
    bool TapBlock(int block);
    /// What Escape does: closes the topmost window; false when none was open.
    bool CloseTopWindow();
    /// Taps the button `button` of every shown entry under `list`; the number tapped.
    int TapEach(const std::string& list, const std::string& button);

    const HandsCount& count() const { return count_; }
    void SetCount(const HandsCount& count) { count_ = count; }

private:
    /// The object at `path`, found at the first look and kept while it lives.
    engine::GameObject* Kept(engine::Handle<engine::GameObject>& kept, const char* path);

    platform::HeadlessDriver& driver_;
    std::vector<engine::UiDrawItem> scratch_;
    HandsCount count_;
    engine::Handle<BlocksManager> board_;
    engine::Handle<CanvasManager> hud_;
    engine::Handle<engine::GameObject> balloon_, balloonPage_, speedButton_, spin_, questsMark_,
        wheel_, wheelAdSpin_;
};

/// When a player model is in the game: from `start` (seconds of game time) for `length`.
struct Visit {
    double start = 0;
    double length = std::numeric_limits<double>::infinity();
};

/// A way of playing: when the player comes, what they do at a look, which videos they take.
/// Every player is awake sixteen hours a day from the start of the day and asleep eight; the
/// app is closed overnight and started again in the morning. While in the game every model
/// plays greedily; they differ in their time, their videos and whether they buy.
class PlayerModel {
public:
    static constexpr double Day = 24 * 3600.0;
    static constexpr double Awake = 16 * 3600.0;

    virtual ~PlayerModel() = default;
    virtual std::string Name() const = 0;
    /// The sessions of a waking day, in seconds after waking, in order.
    virtual std::vector<Visit> Sessions() const = 0;
    /// Seconds between two looks during a visit.
    virtual double LookSeconds() const { return 3.0; }
    /// Whether the player takes this offered video (called once per offer).
    virtual bool TakesVideo() = 0;
    /// Whether the player buys dogs (quick-buy and shop).
    virtual bool Buys() const { return true; }

    /// The visit that is under way at `now`, or the next one.
    Visit NextVisit(double now) const;

    /// One look: close or answer what is in front, open boxes, tap the balloon, merge every
    /// pair, keep the track full with the best dogs, keep the speed boost going with videos,
    /// buy with the quick-buy button, sell the lowest dog when the board is full. Returns the
    /// videos started.
    int Play(PlayerHands& hands);
    /// The player comes back to the game: offers let go during the last visit are looked at
    /// again.
    void StartVisit() {
        speedDeclined_ = false;
        questsEmpty_ = false;
        looksSinceWheel_ = WheelEveryLooks;
    }

private:
    /// Looks between two glances at the wheel's ad spins during a long visit (an hour at a look
    /// every three seconds); it refills one spin every eight hours.
    static constexpr int WheelEveryLooks = 1200;
    bool speedDeclined_ = false;
    bool questsEmpty_ = false;
    int looksSinceWheel_ = WheelEveryLooks;
};

/// `count` sessions of `length` seconds spread evenly over the waking day, the first on
/// waking and the last ending before sleep.
std::vector<Visit> SpreadSessions(int count, double length);

/// Five sessions of 25 minutes a day; every offered video.
class DedicatedPlayer : public PlayerModel {
public:
    std::string Name() const override { return "dedicated"; }
    std::vector<Visit> Sessions() const override { return SpreadSessions(5, 25 * 60); }
    bool TakesVideo() override { return true; }
};

/// The dedicated player who never buys a dog: what buying is worth.
class NoBuyPlayer : public DedicatedPlayer {
public:
    std::string Name() const override { return "nobuy"; }
    bool Buys() const override { return false; }
};

/// Takes every second offered video.
class HalfVideosPlayer : public PlayerModel {
public:
    bool TakesVideo() override { return (offers_++ % 2) == 0; }

private:
    int offers_ = 0;
};

/// Four sessions of 8 minutes a day; every second video.
class RegularPlayer : public HalfVideosPlayer {
public:
    std::string Name() const override { return "regular"; }
    std::vector<Visit> Sessions() const override { return SpreadSessions(4, 8 * 60); }
};

/// Three sessions of 10 minutes a day; every second video.
class CasualPlayer : public HalfVideosPlayer {
public:
    std::string Name() const override { return "casual"; }
    std::vector<Visit> Sessions() const override { return SpreadSessions(3, 10 * 60); }
};

/// Three minutes every four hours while awake; never a video.
class IdlePlayer : public PlayerModel {
public:
    std::string Name() const override { return "idle"; }
    std::vector<Visit> Sessions() const override;
    bool TakesVideo() override { return false; }
};

/// The upper bound: in the game every waking hour, every video.
class NonstopPlayer : public PlayerModel {
public:
    std::string Name() const override { return "nonstop"; }
    std::vector<Visit> Sessions() const override { return {{0, Awake}}; }
    bool TakesVideo() override { return true; }
};

/// The model of that name, or nullptr.
std::unique_ptr<PlayerModel> MakePlayerModel(const std::string& name);
/// The names MakePlayerModel knows, in the order reports list them.
const std::vector<std::string>& PlayerModelNames();
