#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

class Build;
namespace engine {
class SpriteRenderer;
}

/// How a lifted unit looks. A held unit, and one whose runner is being called back, stands
/// y_Offset (30) above the ground, so that it touches nothing until it is set down; drawn up
/// there it would hover two rows above the tile it lands on, under the HUD for the top row. Its
/// dog is drawn instead just above its resting height, over the spot of the board where it
/// will come down, a little larger and in front of the other dogs, with a shadow on that spot.
/// Runs in LateUpdate, after whatever moved the unit this frame.
class UnitLift : public engine::Component {
public:
    /// How far above its resting height a lifted dog is drawn, world units.
    static constexpr float PictureLift = 5;
    /// How much larger a lifted dog is drawn.
    static constexpr float PictureGrow = 1.2f;

    /// The dog's picture and the shadow (set by the unit template).
    engine::Handle<engine::GameObject> model;
    engine::Handle<engine::GameObject> shadow;
    /// Sorting order of the dog while lifted, so it is drawn over the dogs it passes.
    int liftedOrder = 0;

    void Start() override;
    void LateUpdate(float dt) override;

    /// Whether the unit is drawn lifted now.
    bool lifted() const { return lifted_; }

private:
    void Rest(engine::GameObject& picture);

    /// Keeps the unit's Build, looked at every frame.
    Build* unit() const;

    mutable engine::Handle<Build> unit_;
    // What the last look found resting: while the unit's kept world matrix is not dropped
    // (its count stays), it stays on the same block at the same origin, and its dog is not
    // displaced, the unit still rests and there is nothing to do.
    bool restSeen_ = false;
    std::uint32_t restChanges_ = 0;
    const engine::Transform* restBlock_ = nullptr;
    engine::Vector3 restOrigin_;
    engine::Vector3 modelRest_;
    engine::Vector3 modelScale_;
    int restOrder_ = 0;
    bool lifted_ = false;
    bool displaced_ = false;
};
