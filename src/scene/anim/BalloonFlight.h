#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

/// The balloon's flight: when the main loop raises the animator flag "isShow" (with "isRight"
/// or "isLeft" for the side it comes from), the balloon drifts across the board in
/// FlightSeconds, bobbing, and leaves on the other side; then it clears the three flags so the
/// next show starts a new flight. Out of a flight it waits out of sight.
class BalloonFlight : public engine::Component {
public:
    static constexpr float FlightSeconds = 9.0f;
    /// The flight line, in the balloon parent's space: from one edge of the view to the other.
    float leftX = -42.0f;
    float rightX = 64.0f;
    float height = 11.0f;
    float depth = 14.0f;
    /// How far the balloon bobs up and down while it drifts (world units).
    float bob = 1.5f;

    /// Where the balloon waits between flights.
    engine::Vector3 HiddenPosition() const { return {leftX - 60.0f, height, depth}; }
    bool flying() const { return flying_; }

    void Awake() override;
    void Update(float dt) override;

private:
    bool flying_ = false;
    bool fromRight_ = false;
    float progress_ = 0;
};
