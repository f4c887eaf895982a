/*
 * Moves, fades and scales a unit icon frame by frame, with the animator's bools and speed as its
 * switches. Update does nothing until one of the bools is set and the speed is not 0. It then adds
 * up time_ and ends through StopAnimation, which clears those switches so that later frames return
 * early.
 */
#include "ui/BuildIcon.h"

#include <algorithm>

#include "platform/engine/Animator.h"
#include "platform/engine/UiImage.h"
#include "platform/services/Services.h"

namespace {

void SetAlpha(engine::GameObject& object, float alpha) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        SetAlpha(*object.GetChild(i), alpha);
    }
    if (auto* image = object.GetComponent<engine::UiImage>()) {
        engine::Color c = image->color();
        c.a = alpha;
        image->SetColor(c);
    }
}

}  // namespace

void BuildIcon::Update(float dt) {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator || animator->speed == 0) {
        return;
    }
    const bool left = animator->GetBool("left");
    const bool center = animator->GetBool("center");
    if (!left && !animator->GetBool("right") && !center) {
        return;
    }
    if (!started_) {
        started_ = true;
        // The slide starts from wherever the icon stood at its first playing frame.
        from_ = transform().localPosition();
    }
    time_ += dt * animator->speed;
    if (center) {
        // The new dog appears where the two met, growing from nothing.
        const float grow = std::clamp((time_ - SlideSeconds) / GrowSeconds, 0.0f, 1.0f);
        // Growth is a little faster at first and slows towards full size: halfway gives 0.5 *
        // 1.075 = 0.5375.
        const float scale = grow < 1 ? grow * (1.15f - 0.15f * grow) : 1;
        transform().SetLocalScale({scale, scale, scale});
        if (time_ >= SlideSeconds + GrowSeconds) {
            StopAnimation(false);
        }
        return;
    }
    // The two old dogs slide together and fade as they meet.
    const float t = std::clamp(time_ / SlideSeconds, 0.0f, 1.0f);
    // Eases in and out: t = 0.25 gives about 0.16 and t = 0.5 gives 0.5.
    const float eased = t * t * (3 - 2 * t);
    engine::Vector3 at = from_;
    at.x = from_.x + (meetX - from_.x) * eased;
    transform().SetLocalPosition(at);
    // Opaque until t = 0.7, then fading evenly: at 0.85 the alpha is 0.5.
    SetAlpha(gameObject(), 1 - std::max(0.0f, (t - 0.7f) / 0.3f));
    if (t >= 1) {
        StopAnimation(true);
    }
}

void BuildIcon::StopAnimation(bool dismiss) {
    platform::Services::Log().Debug("StopAnimation");
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->speed = 0;
        animator->SetBool("left", false);
        animator->SetBool("right", false);
        animator->SetBool("center", false);
    }
    if (dismiss) {
        gameObject().SetActive(false);
    }
}
