#include "ui/CountUpLabel.h"

#include <cmath>

#include "game/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace {

bool Same(const BigNumber& a, const BigNumber& b) {
    return a.number == b.number && a.units == b.units;
}

/// Nobody looks at the scene before this frame and at least one more have run (a frame is at
/// most a third of a second of game time).
bool AnotherFrameUnseen(const engine::Scene& scene) {
    return engine::Time::time + 3 * double(engine::Time::maximumDeltaTime) <= scene.unseenUntil();
}

/// `value` as a mantissa in the exponent `units` (0 when it is too small to matter there).
double MantissaIn(const BigNumber& value, int units) {
    return value.number * std::pow(1000.0, double(value.units - units));
}

}  // namespace

void CountUpLabel::Start() {
    shown_ = from_ = target_ = DataManager::coins;
}

void CountUpLabel::Update(float dt) {
    if (unwritten_) {
        Show();
    }
    const BigNumber& coins = DataManager::coins;
    if (!Same(coins, target_)) {
        BigNumber now = coins;
        if (now.IsBiggerAndNotEquals(shown_)) {
            // A gain: count from what is shown now, also when a count is still running.
            from_ = shown_;
            elapsed_ = 0;
        } else {
            from_ = coins;
            elapsed_ = CountSeconds;
        }
        target_ = coins;
    }
    if (elapsed_ >= CountSeconds) {
        if (!Same(shown_, target_)) {
            shown_ = target_;
            Show();
        }
        return;
    }
    elapsed_ = std::min(CountSeconds, elapsed_ + dt);
    const float t = elapsed_ / CountSeconds;
    const double eased = 1 - double(1 - t) * double(1 - t);  // quick at first, settling in
    const double start = MantissaIn(from_, target_.units);
    shown_ = elapsed_ >= CountSeconds
                 ? target_
                 : BigNumber(start + (target_.number - start) * eased, target_.units);
    Show();
}

void CountUpLabel::OnDisable() {
    if (unwritten_) {
        Show(true);
    }
}

void CountUpLabel::Show(bool evenUnseen) {
    if (!evenUnseen && AnotherFrameUnseen(scene())) {
        unwritten_ = true;
        return;
    }
    unwritten_ = false;
    auto* label = GetComponent<engine::Label>();
    if (!label) {
        return;
    }
    BigNumber figure = shown_;
    text_ = figure.ToString();
    if (label->text() != text_) {
        label->SetText(text_);
    }
}
