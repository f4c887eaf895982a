/*
 * Turns scripted requests into calls of the frame callback, which is the only way this code moves
 * the scene forward. Pointer input is posted to the scene first and then a frame is stepped.
 * Waiting converts seconds to a frame count and may run many of those frames as grouped steps,
 * with single frames for the end. Tapping a button adds checks on top of plain tapping: it
 * scrolls, raycasts, and throws if the tap would land elsewhere.
 */
#include "platform/headless/HeadlessDriver.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Time.h"
#include "platform/headless/VirtualClock.h"

namespace platform {

using engine::PointerEvent;
using engine::Vector2;

void HeadlessDriver::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        StepOne();
    }
}

long long HeadlessDriver::FramesFor(double seconds, float frameSeconds) {
    // Written as a negation so that NaN also counts as no time.
    if (!(seconds > 0)) {
        return 0;
    }
    // Counted in 64 bits: a year of frames is far beyond an int.
    const double frames = std::ceil(seconds / frameSeconds - 1e-6);
    // Converting a double too big for long long is undefined, so the count is capped below that
    // range first.
    constexpr double MostFrames = 1e18;
    // The small amount taken off before rounding up absorbs float error: 0.1 s at 0.02f divides to
    // just over 5 and must give 5 frames, not 6.
    return frames < 1 ? 1 : static_cast<long long>(std::min(frames, MostFrames));
}

int HeadlessDriver::WaitGroup() const {
    if (!(frameSeconds_ > 0) || !(waitFrameSeconds_ > 0)) {
        return 1;
    }
    // Never longer than the scene counts a frame: beyond that it would lose game time.
    const float longest = std::min(waitFrameSeconds_, engine::Time::maximumDeltaTime);
    // The quotient can fall just short of a whole number, and the added 1e-4 keeps floor from
    // losing a frame: 0.1 s over 1/60 s frames gives 6.
    return std::max(1, int(std::floor(longest / frameSeconds_ + 1e-4f)));
}

void HeadlessDriver::WaitSeconds(double seconds) {
    const long long frames = FramesFor(seconds, frameSeconds_);
    const int group = WaitGroup();
    const long long tail = std::min(frames, FramesFor(fineTailSeconds_, frameSeconds_));
    long long i = 0;
    // At least one whole group must fit before the tail. With 600 frames, a tail of 30 and groups
    // of 4, 568 frames run grouped and 32 singly.
    if (group > 1 && group <= frames - tail) {
        // Nobody looks between the frames stepped as one, nor before the last of them has run:
        // the scene may leave undone what would be gone unseen by then.
        const long long grouped = (frames - tail) / group * group;
        const double frameGameSeconds =
            std::clamp(double(frameSeconds_), 0.0, double(engine::Time::maximumDeltaTime));
        // The destructor clears the mark before the single frames below run, and also when a frame
        // throws.
        struct Seen {
            engine::Scene& scene;
            ~Seen() { scene.SetUnseenUntil(0); }
        } seenAfter{scene_};
        scene_.SetUnseenUntil(engine::Time::time + double(grouped) * frameGameSeconds);
        for (; i < grouped; i += group) {
            frame_(frameSeconds_, group);
        }
    }
    for (; i < frames; ++i) {
        StepOne();
    }
}

void HeadlessDriver::Press(Vector2 screen) {
    scene_.PostPointerEvent({PointerEvent::Kind::Press, screen});
    StepOne();
}

void HeadlessDriver::MoveTo(Vector2 screen) {
    scene_.PostPointerEvent({PointerEvent::Kind::Move, screen});
    StepOne();
}

void HeadlessDriver::Release(Vector2 screen) {
    scene_.PostPointerEvent({PointerEvent::Kind::Release, screen});
    StepOne();
}

// Takes steps + 2 frames. The last move lands on the end point because t reaches 1; with steps at
// 0 or less there are no moves.
void HeadlessDriver::Drag(Vector2 from, Vector2 to, int steps) {
    Press(from);
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        MoveTo(from + (to - from) * t);
    }
    Release(to);
}

void HeadlessDriver::Tap(Vector2 screen) {
    Press(screen);
    Release(screen);
}

Vector2 HeadlessDriver::ScreenOf(engine::Vector3 world) const {
    engine::Camera* camera = scene_.MainCamera();
    if (!camera) {
        throw std::runtime_error("the scene has no active camera");
    }
    engine::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

namespace {

/// A button in a scrolling list is tapped the way a player reaches it: the list is scrolled
/// first until the button's centre lies inside the list's viewport.
void ScrollIntoView(engine::GameObject& button, engine::RectTransform& rect) {
    // Only the nearest enclosing list is scrolled; lists further out stay as they are.
    for (engine::GameObject* o = button.parent(); o; o = o->parent()) {
        auto* scroll = o->GetComponent<engine::ScrollView>();
        engine::RectTransform* view = o->transform().rectTransform();
        if (!scroll || !view) {
            continue;
        }
        const engine::Rect local = rect.LocalRect();
        const float y =
            (view->transform().worldToLocalMatrix() * button.transform().localToWorldMatrix())
                .MultiplyPoint({0, local.y + local.height * 0.5f, 0})
                .y;
        const engine::Rect viewport = view->LocalRect();
        if (y < viewport.y || y > viewport.y + viewport.height) {
            // Brings the centre to the middle of the viewport: for a viewport from -300 to 300 and
            // y at -500, the offset grows by 500.
            scroll->SetScrollOffset(scroll->ScrollOffset() +
                                    (viewport.y + viewport.height * 0.5f - y));
        }
        return;
    }
}

}  // namespace

void HeadlessDriver::TapButton(std::string_view path) {
    engine::GameObject* object = scene_.Find(path);
    if (!object) {
        throw std::runtime_error("no active object at \"" + std::string(path) + "\"");
    }
    engine::RectTransform* rect = object->transform().rectTransform();
    if (!object->GetComponent<engine::Button>() || !rect) {
        throw std::runtime_error("\"" + std::string(path) + "\" is not a button");
    }
    ScrollIntoView(*object, *rect);
    // Read after the scrolling, which may have moved the button.
    engine::Rect r = rect->ScreenRect();
    Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    engine::GameObject* hit = scene_.eventSystem().RaycastUi(centre);
    bool reaches = false;
    // The raycast may hit a child of the button, such as its label, so the hit's ancestors count
    // too.
    for (engine::GameObject* o = hit; o; o = o->parent()) {
        if (o == object) {
            reaches = true;
            break;
        }
    }
    if (!reaches) {
        throw std::runtime_error("\"" + std::string(path) + "\" is covered by \"" +
                                 (hit ? hit->Path() : std::string("nothing")) + "\"");
    }
    Tap(centre);
}

void HeadlessDriver::Pause() {
    scene_.SetApplicationPaused(true);
}

void HeadlessDriver::Resume() {
    scene_.SetApplicationPaused(false);
}

// The clock moves between pause and resume, so whatever runs on resume already finds the later
// time. Without a clock only the pause, the resume and the frame happen.
void HeadlessDriver::Background(double seconds) {
    Pause();
    if (clock_) {
        clock_->Advance(seconds);
    }
    Resume();
    StepOne();
}

}  // namespace platform
