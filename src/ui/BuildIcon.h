#pragma once

#include "game/NorvaneHelper.h"
#include "platform/engine/Math.h"

/// On each unit icon of the unlock window: plays the merge picture set by its animator's bools
/// ("left" and "right" slide into the middle and fade, "center" grows in once they meet) and
/// stops it when it has played through.
class BuildIcon : public NorvaneHelper {
public:
    /// Seconds the two icons take to meet, then the new one takes to grow in.
    static constexpr float SlideSeconds = 0.6f;
    static constexpr float GrowSeconds = 0.35f;
    /// The local x (canvas pixels) where the two merging icons meet: the new icon's place.
    float meetX = 0;

    void Update(float dt) override;
    /// Stops the icon's animation: speed 0 and the three bools cleared.
    void StopAnimation(bool dismiss);

private:
    bool started_ = false;
    engine::Vector3 from_;
    float time_ = 0;
};
