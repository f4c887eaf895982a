#pragma once

#include "core/ConfigRow.h"
#include "core/ModelBlock.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Sprite.h"

class Block;
namespace engine {
class Camera;
}

/// A unit on the board. Set-up, its level data and the floor look live in Build.cpp; pointer,
/// contact, merge, move and sell handling and the runner operations are added beside it.
class Build : public NorvaneHelper {
public:
    // Unit state.

    /// The unit's level; each unit template sets its own.
    int level = 1;
    /// "MergeExp" of the unit's level.
    int exp = 0;
    /// The record of the block the unit stands on.
    ModelBlock info;
    /// Restored at start-up: no arrival effect.
    bool isInit = false;
    /// Uniform scale of the unit's runner.
    float scale = 4;
    /// World offset from the pointer's world point to the unit, taken at the press.
    engine::Vector3 m_Offset;
    /// The unit's screen point at the press; its depth is kept while dragging.
    engine::Vector3 m_TargetScreenVec;
    /// Resting local position on the block, and resting world position.
    engine::Vector3 m_Origin;
    engine::Vector3 m_OriginPosition;
    /// Height by which a held unit is lifted.
    float y_Offset = 30;
    /// The unit has a runner on the track.
    bool hasRole = false;
    /// The runner is being called back.
    bool isReturn = false;
    /// The runner.
    engine::Handle<engine::GameObject> role;
    /// The unit may start a swap.
    bool isCanChangePosition = true;
    static inline int maxLevel = 40;
    /// The "BuildInfo" row of the unit's level.
    ConfigRow buildInfo;
    /// Resting local position on a block.
    engine::Vector3 localPosition{0, 2.5f, 0};
    /// From the press until the unit has settled after the release.
    bool isOnMove = false;
    /// Taking part in a merge; never cleared (a merging unit is destroyed).
    bool isMerging = false;
    /// Floor sprite of the unit's block while idle (m) or running (n).
    const engine::Sprite* m = nullptr;
    const engine::Sprite* n = nullptr;

    // Set-up.

    /// The frame after the unit was placed: resting place, level data, body, collider, animation.
    void Start() override;
    /// Reads the level's row and merge experience; plays the arrival effect unless restored.
    void InitBuildingData();
    /// Shows `effec` after `delay` seconds for `sec` seconds.
    engine::Sequence ShowMergeEffect(engine::Handle<engine::GameObject> effec, float sec,
                                     float delay);
    /// A unit merged or sold while its arrival effect shows takes the effect with it: the
    /// effect belongs to the block, and nothing else would hide it again.
    void OnDestroy() override;
    /// The model's animation and the block's floor after the runner state: "Run" and n with a
    /// runner, "Idle" and m without.
    void ChangeShared();

    // ---- Pointer, contact and board actions (BuildActions.cpp) and runners (BuildRunner.cpp).

    /// Press: calls a working unit's runner back, or picks an idle unit up.
    void OnPointerDown() override;
    /// Release: sets a held unit down; what it touches then decides what happens.
    void OnPointerUp() override;
    /// While the unit is held, it floats y_Offset above the ground under the pointer.
    void FixedUpdate() override;
    /// Decides what a contact means, in this order: merge, send a runner, sell, merge onto a
    /// running unit, move or swap.
    void OnTriggerEnter(engine::BoxCollider& other) override;
    /// The walk back of a called-back runner.
    void Update(float dt) override;

    engine::Sequence PressSequence();
    engine::Sequence ReleaseSequence();
    /// Lights every other block whose record holds this unit's level (units and gift boxes).
    void CompoundCheck();
    /// Dims every lit block.
    void CompoundCheckDismiss();
    /// Merges this (dragged) unit with `other` into one unit of the next level on other's block.
    engine::Sequence Merge(engine::Handle<Build> other);
    /// Moves to a free block, or swaps places with an idle unit of another level.
    void ChangeLocation(engine::GameObject& other);
    /// Sells the unit at its level's base price.
    void Sell2Destroy();

    /// Sends a runner onto the track. start: the start object touched (nullptr at start-up);
    /// isInit 1 for a runner restored at start-up, 0 for one sent by the player.
    void CreateRoleOnCycle(engine::GameObject* start, int isInit);
    /// Calls the runner back: it stops where it is and walks back to the unit.
    void CallRoleBack();
    /// As the call-back, but the unit is idle at once (used by a merge).
    void cancleAppoint();
    /// Removes the runner at once, without the walk back.
    void destroyImmediately();
    /// Walking speed of a called-back runner, units per second in the block's space.
    static constexpr float ReturnSpeed = 200;

    /// Collider of every unit, in its own space.
    static inline const engine::Vector3 ColliderCenter{0, 1.5f, 0};
    static inline const engine::Vector3 ColliderSize{3.2f, 5.3f, 3.2f};

private:
    /// The arrival effect this unit is showing, until it hides it.
    engine::Handle<engine::GameObject> arrivalShown_;
    /// Picked up and following the pointer until the release.
    bool held_ = false;
    /// Height of the plane the held unit is moved in: the unit's own height at the press.
    float heldPlaneY_ = 0;
    /// The point of that plane under the pointer.
    engine::Vector3 HeldPointUnder(const engine::Camera& camera, engine::Vector2 pointer) const;
    /// Tells the runner's return walk it has been handed to the block.
    bool returnStarted_ = false;
    engine::Sequence TagAsIdleAfterFixedStep();
    /// The unit's centre lies over the block (seen from above).
    bool IsOver(const Block& block) const;
    /// The block component this unit stands on, or nullptr.
    Block* OwnBlock() const;
    // The steps of a merge, in their order.
    /// A level never reached before: the highest level, the shop's rows and the unlock window.
    void UnlockLevel(int next, CanvasManager* canvas);
    /// The experience effect over the target block.
    void ShowMergeEffect(Block& target);
    /// The unit of the next level on the target block, and both block records.
    void PutNextLevel(Build& other, Block& source, Block& target, int next);
    /// The merge's sound and experience, the stored highest level and the buttons it shows.
    void AfterMerge(bool newLevel, CanvasManager* canvas);
    // ---- end of the pointer, contact, board and runner declarations.
};
