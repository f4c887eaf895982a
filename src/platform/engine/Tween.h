#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

/// The shape of a tween's way over its time: how far along (0 to 1) it is at a share of its
/// time (0 to 1). Every curve starts at 0 and ends at exactly 1.
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
};

/// The eased share of the way at share `t` of the time (clamped to 0 … 1).
float Evaluate(Ease ease, float t);

/// How a rotation tween reads its target angles.
enum class RotateMode : std::uint8_t {
    /// The short way round to the target direction (each axis turns at most 180 degrees).
    Fast,
    /// From the current angles to the target as given, so 1800 more degrees is five full turns.
    FastBeyond360,
};

/// Plays tweens on its object: values that go from a start to an end over some seconds of
/// game time along an ease, written each frame to whoever asked. Like the object's sequences,
/// its tweens pause while the object is inactive and end with it; a tween's completion runs
/// on the main thread in this component's Update.
class Tweener : public Component {
public:
    using Id = std::uint32_t;
    /// Receives the tween's value each frame it runs.
    using Apply = std::function<void(float value)>;
    using Done = std::function<void()>;

    /// Tweens a number from `from` to `to` over `seconds` (0 or less: the end value at the next
    /// frame). `apply` gets the eased value every frame, and `to` exactly on the last one; then
    /// `onComplete` runs (it may start new tweens). Returns the tween's id (never 0).
    Id To(float from, float to, float seconds, Ease ease, Apply apply, Done onComplete = {});
    /// Turns this object's local Euler angles (degrees) to `target` over `seconds`.
    Id RotateTo(Vector3 target, float seconds, Ease ease, RotateMode mode, Done onComplete = {});

    /// Stops a tween where it is; with `complete`, it first jumps to its end value and runs
    /// its completion. Unknown or finished ids are ignored.
    void Kill(Id id, bool complete = false);
    /// Kill for every tween of this component.
    void KillAll(bool complete = false);
    bool IsPlaying(Id id) const;
    int PlayingCount() const;

    void Update(float dt) override;

private:
    struct Entry {
        Id id = 0;
        float seconds = 0;
        float elapsed = 0;
        float from = 0, to = 0;
        Ease ease = Ease::Linear;
        Apply apply;
        Done onComplete;
        bool finished = false;
    };
    void Finish(Entry& entry, bool complete);
    void DropFinished();

    std::vector<Entry> tweens_;
    Id nextId_ = 1;
    int updating_ = 0;
};

}  // namespace engine
