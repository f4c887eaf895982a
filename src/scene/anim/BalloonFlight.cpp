/*
 * Moves the balloon by polling its animator each frame: a raised isShow starts a flight, a lowered
 * one ends it, and progress_ from 0 to 1 sets the place in between.
 */
#include "scene/anim/BalloonFlight.h"

#include <cmath>
#include <numbers>

#include "board/Balloon.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"

void BalloonFlight::Awake() {
    transform().SetLocalPosition(HiddenPosition());
}

void BalloonFlight::Update(float dt) {
    engine::Animator* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator || !animator->GetBool("isShow")) {
        // A tap (or the end of a flight) lowered the flag: the balloon is gone at once.
        if (flying_) {
            flying_ = false;
            transform().SetLocalPosition(HiddenPosition());
        }
        return;
    }
    if (!flying_) {
        flying_ = true;
        // The side is fixed for the whole flight; isLeft isn't read, so a show without isRight
        // comes from the left.
        fromRight_ = animator->GetBool("isRight");
        progress_ = 0;
        // The balloon announces itself as it floats in.
        if (auto* balloon = gameObject().GetComponent<Balloon>()) {
            balloon->PlayingMusic();
        }
    }
    progress_ += dt / FlightSeconds;
    if (progress_ >= 1.0f) {
        animator->SetBool("isShow", false);
        animator->SetBool("isLeft", false);
        animator->SetBool("isRight", false);
        flying_ = false;
        transform().SetLocalPosition(HiddenPosition());
        return;
    }
    const float along = fromRight_ ? 1.0f - progress_ : progress_;
    const float x = leftX + (rightX - leftX) * along;
    // The sine makes two full bobs and is 0 at both ends: an eighth of the way in, y is 11 + 1.5 =
    // 12.5.
    const float y = height + bob * std::sin(progress_ * 4.0f * std::numbers::pi_v<float>);
    transform().SetLocalPosition({x, y, depth});
}
