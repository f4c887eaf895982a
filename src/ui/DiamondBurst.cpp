#include "ui/DiamondBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/engine/UiImage.h"

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

/// Eases out with a small overshoot: 0 → about 1.1 → 1.
float PopEase(float t) {
    const float s = 1.7f;
    const float u = t - 1;
    return 1 + u * u * ((s + 1) * u + s);
}

}  // namespace

void DiamondBurst::OnEnable() {
    engine::RectTransform* rect = transform().rectTransform();
    // Taken only while size_ is still zero: a finished flight leaves the rectangle at the icon's
    // size, and reading that would spoil the next pop.
    if (rect && size_.x == 0) {
        size_ = rect->sizeDelta();
    }
    age_ = 0;
    // The previous flight ended with alpha 0, so the picture must be made visible again.
    if (auto* image = gameObject().GetComponent<engine::UiImage>()) {
        engine::Color c = image->color();
        c.a = 1;
        image->SetColor(c);
    }
    Place();
}

void DiamondBurst::Update(float dt) {
    age_ += dt;
    Place();
}

void DiamondBurst::Place() {
    engine::RectTransform* rect = transform().rectTransform();
    if (!rect) {
        return;
    }
    if (age_ < FlyFrom) {
        const float pop = PopEase(std::min(age_ / PopSeconds, 1.0f));
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({size_.x * pop, size_.y * pop});
        return;
    }
    const engine::GameObject* icon = target.Get();
    const engine::RectTransform* goal = icon ? icon->transform().rectTransform() : nullptr;
    if (!goal) {
        return;
    }
    // Canvas space is screen pixels with y up; the overlay covers the screen, centred.
    const engine::Rect to = goal->ScreenRect();
    // On a screen 2000 high, an icon centred 100 below the top gives y = 1000 - 100 = 900.
    const engine::Vector2 end{to.x + to.width / 2 - float(engine::Screen::width) / 2,
                              float(engine::Screen::height) / 2 - (to.y + to.height / 2)};
    // At age 1.35 t is 0.5 and k is 0.25: half the time, a quarter of the way.
    const float t = std::clamp((age_ - FlyFrom) / (FlyTo - FlyFrom), 0.0f, 1.0f);
    // Slow at first, fast into the counter.
    const float k = t * t;
    rect->SetAnchoredPosition({Lerp(0, end.x, k), Lerp(0, end.y, k)});
    rect->SetSizeDelta({Lerp(size_.x, to.width, k), Lerp(size_.y, to.height, k)});
    if (auto* image = gameObject().GetComponent<engine::UiImage>()) {
        engine::Color c = image->color();
        c.a = t < 1 ? 1.0f : 0.0f;
        image->SetColor(c);
    }
}
