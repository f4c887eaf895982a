#pragma once

#include <array>
#include <string>

#include "board/TrackPath.h"
#include "core/BigNumber.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/Animator.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Trail.h"

class CanvasManager;
class PlaneGameManager;

/// A runner: the dog a working unit sends round the track. It follows the track at a pace set
/// by its animator's speed (one lap in LapSeconds at speed 1) and pays the unit's lap income
/// each time it crosses the finish.
class Role : public NorvaneHelper {
public:
    /// Model name per level (index level - 1).
    static inline const std::array<std::string, 40> MeshName = [] {
        std::array<std::string, 40> names;
        for (std::size_t i = 0; i < names.size(); ++i) {
            names[i] = std::to_string(i + 1);
        }
        return names;
    }();
    /// The level of the unit that sent the runner.
    int level = 1;
    /// Coins per lap before the income boost.
    BigNumber value;
    /// The unit's income per second.
    BigNumber profitSec;
    /// Seconds per lap at normal speed.
    float circleTime = 5.8f;
    /// Seconds spent in the start-up phase.
    float startTime = 0;
    /// Restored at start-up and still in its first second.
    bool isStart = false;

    /// Seconds of one lap at animation speed 1.
    static constexpr float LapSeconds = 5.8f;

    /// The frame after creation: model, trail, animation, capacity count, trail colour.
    void Start() override;
    /// The start-up phase, the speed-boost trail and the animation speed.
    void Update(float dt) override;
    /// Carries the runner along the track while its animator runs.
    void FixedUpdate() override;
    /// Crossing the finish pays a lap.
    void OnTriggerEnter(engine::BoxCollider& other) override;

    /// Speed from the lap time (unless restored), "isReturn" off.
    void InitRoleAnimation();
    /// The trail's gradient in the level's colour.
    void TrailColor();
    /// Pays one lap: the HUD's finish animation, the finish particles, the coins, the coin
    /// pop-up and the HUD's coin animation.
    void Reward(const BigNumber& incomeValue, engine::Particles* particle);
    /// Leaves the track where it is: "isReturn" on, the track animation stopped.
    void StopOnTrack();

    /// The track animation (the runner object's own animator).
    engine::Animator* animator() const;
    /// The runner has set itself up and is counted in DataManager::roleNum.
    bool counted() const { return counted_; }
    /// Laps paid so far, and the coins they paid.
    int laps() const { return laps_; }
    const BigNumber& coinsPaid() const { return coinsPaid_; }
    /// Seconds of track run at speed 1 in the current lap, 0 … LapSeconds.
    double trackTime() const { return trackTime_; }

    /// The trail colour of a level: blue, yellow, teal, green, magenta by level mod 5.
    static engine::Color TrailColorOf(int level);
    /// Shows capacity slot `index` filled or empty (nothing when there is no such slot).
    static void SetPathSlot(PlaneGameManager* loop, int index, bool filled);
    /// The capacity label: roleNum " / " roleMaxNum.
    static void ShowCapacityLabel(CanvasManager* canvas);

private:
    /// The lap's coins beside the HUD's coin balance, in a new pop-up or the one just shown.
    void ShowCoinPopUp(engine::GameObject& parent, const BigNumber& pay);
    void FollowTrack();
    engine::Trail* SpeedTrail() const;
    // Found once: the runner looks at both every step.
    mutable engine::Handle<engine::Animator> animator_;
    mutable engine::Handle<engine::Trail> trail_;
    TrackPath track_;
    // The track edge found last step, and the rotation the last heading set gave.
    std::size_t trackEdge_ = 0;
    engine::Quaternion rotation_;
    bool turned_ = false;
    double trackTime_ = 0;
    bool counted_ = false;
    int laps_ = 0;
    BigNumber coinsPaid_;
};
