#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"

class Build;

/// How a unit whose runner is out on the track reads at a glance: its dog on the block fades
/// to a pale ghost and a loop badge stands over it, until the runner is back. Put it on a unit
/// (beside its Build); the builder sets the references.
class UnitAwayLook : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> dog;
    engine::Handle<engine::GameObject> badge;

    /// The dog's tint while its runner is away.
    static constexpr engine::Color AwayTint{0.8f, 0.84f, 0.95f, 0.45f};

    void Update(float dt) override;
    /// What the look shows now (after the last frame).
    bool showsAway() const { return shown_ == 1; }

private:
    // The unit's Build, found once: the look reads it every frame.
    engine::Handle<Build> unit_;
    int shown_ = -1;
};
