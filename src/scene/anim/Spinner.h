#pragma once

#include <cmath>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

/// Turns its object about the view axis: the loading spinner.
class Spinner : public engine::Component {
public:
    /// Degrees per second, clockwise on the screen.
    float speed = 180;
    void Update(float dt) override {
        angle_ = std::fmod(angle_ - speed * dt, 360.0f);
        transform().SetLocalEulerAngles({0, 0, angle_});
    }

private:
    float angle_ = 0;
};
