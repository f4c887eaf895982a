#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

/// The picture of the diamond gain overlay: each time the overlay shows, it pops up in the
/// middle of the screen, holds a moment and flies into the HUD's diamond counter, shrinking to
/// the counter's icon, all within the overlay's 2.5 seconds.
class DiamondBurst : public engine::Component {
public:
    static constexpr float PopSeconds = 0.3f;
    static constexpr float FlyFrom = 1.0f;
    static constexpr float FlyTo = 1.7f;

    /// The HUD's diamond icon it flies into; with none it stays in the middle.
    engine::Handle<engine::GameObject> target;

    void OnEnable() override;
    void Update(float dt) override;

private:
    void Place();

    float age_ = 0;
    engine::Vector2 size_{};
};
