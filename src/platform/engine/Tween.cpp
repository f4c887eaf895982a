#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) {
                return 4 * t * t * t;
            }
            const float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
    }
    return t;
}

Tweener::Id Tweener::To(float from, float to, float seconds, Ease ease, Apply apply,
                        Done onComplete) {
    Entry entry;
    entry.id = nextId_++;
    if (nextId_ == 0) {
        nextId_ = 1;
    }
    entry.seconds = seconds;
    entry.from = from;
    entry.to = to;
    entry.ease = ease;
    entry.apply = std::move(apply);
    entry.onComplete = std::move(onComplete);
    tweens_.push_back(std::move(entry));
    return tweens_.back().id;
}

Tweener::Id Tweener::RotateTo(Vector3 target, float seconds, Ease ease, RotateMode mode,
                              Done onComplete) {
    const Vector3 start = transform().localEulerAngles();
    Vector3 delta = target - start;
    if (mode == RotateMode::Fast) {
        // The short way: each axis's turn brought into -180 … 180 degrees.
        auto shortest = [](float degrees) {
            float d = std::fmod(degrees, 360.0f);
            if (d > 180) {
                d -= 360;
            } else if (d < -180) {
                d += 360;
            }
            return d;
        };
        delta = {shortest(delta.x), shortest(delta.y), shortest(delta.z)};
    }
    const Vector3 end = start + delta;
    Handle<GameObject> self(&gameObject());
    return To(
        0, 1, seconds, ease,
        [self, start, delta, end](float share) {
            if (GameObject* object = self.Get()) {
                // The last frame lands on the end angles exactly, not on start + delta × 1.
                object->transform().SetLocalEulerAngles(share >= 1 ? end : start + delta * share);
            }
        },
        std::move(onComplete));
}

void Tweener::Update(float dt) {
    ++updating_;
    // Tweens started by a completion join from the next frame on.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (tweens_[i].finished) {
            continue;
        }
        tweens_[i].elapsed += dt;
        // A tenth of a millisecond of slack absorbs the rounding of many summed frame times, so
        // a 3-second tween at 60 frames a second ends in its 180th frame, not the 181st.
        const bool over = tweens_[i].elapsed + 1e-4f >= tweens_[i].seconds;
        const float share = over ? 1 : tweens_[i].elapsed / tweens_[i].seconds;
        if (share >= 1) {
            Finish(tweens_[i], true);
            continue;
        }
        const float eased = Evaluate(tweens_[i].ease, share);
        if (tweens_[i].apply) {
            tweens_[i].apply(tweens_[i].from + (tweens_[i].to - tweens_[i].from) * eased);
        }
    }
    --updating_;
    DropFinished();
}

void Tweener::Finish(Entry& entry, bool complete) {
    entry.finished = true;
    if (!complete) {
        return;
    }
    // Taken out first: the entry may move when the callbacks start new tweens.
    Apply apply = std::move(entry.apply);
    Done done = std::move(entry.onComplete);
    const float end = entry.to;
    if (apply) {
        apply(end);
    }
    if (done) {
        done();
    }
}

void Tweener::Kill(Id id, bool complete) {
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].id == id && !tweens_[i].finished) {
            Finish(tweens_[i], complete);
            break;
        }
    }
    DropFinished();
}

void Tweener::KillAll(bool complete) {
    // Completions may start new tweens; those are not killed.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!tweens_[i].finished) {
            Finish(tweens_[i], complete);
        }
    }
    DropFinished();
}

bool Tweener::IsPlaying(Id id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [id](const Entry& e) { return e.id == id && !e.finished; });
}

int Tweener::PlayingCount() const {
    return int(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Entry& e) { return !e.finished; }));
}

void Tweener::DropFinished() {
    if (updating_ > 0) {
        return;  // the frame's pass drops them when it ends
    }
    std::erase_if(tweens_, [](const Entry& e) { return e.finished; });
}

}  // namespace engine
