#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/engine/Time.h"

namespace engine {

/// A timed sequence: a C++20 coroutine that a component runs with StartSequence. It reads top to
/// bottom: `co_await Wait(1.5f); animator.SetBool("isOpen", true); co_await NextFrame();`.
/// The component owns it; it stops (its frame is destroyed) when the object is destroyed or
/// deactivated. A sequence may `co_await` another Sequence, which runs at once and continues the
/// caller when it ends; or it may StartSequence another one that then runs on its own.
class Sequence {
public:
    /// What the sequence waits for; kept in the outermost sequence's promise.
    struct WaitState {
        enum class Kind : std::uint8_t { Running, Seconds, Frame, FixedStep, Done };
        Kind kind = Kind::Running;
        double resumeAtTime = 0;
        std::int64_t suspendedFrame = 0;
        std::int64_t suspendedFixedStep = 0;
        std::coroutine_handle<> leaf;  // the innermost sequence, the one to resume

        /// True when the scheduler should resume it now (in the frame's sequence step).
        bool ReadyInFrame() const {
            if (kind == Kind::Frame) {
                return Time::frameCount > suspendedFrame;
            }
            if (kind == Kind::Seconds) {
                // A microsecond of slack absorbs the rounding of many summed frame times.
                return Time::frameCount > suspendedFrame && Time::time + 1e-6 >= resumeAtTime;
            }
            return false;
        }
        bool ReadyAfterFixedStep() const {
            return kind == Kind::FixedStep && Time::fixedStepCount > suspendedFixedStep;
        }
    };

    struct promise_type {
        WaitState ownState;
        WaitState* state = &ownState;  // a nested sequence points at its caller's state
        std::coroutine_handle<> continuation;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) {
                    p.state->leaf = p.continuation;
                    return p.continuation;
                }
                p.state->kind = WaitState::Kind::Done;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };

    Sequence() = default;
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Release(); }

    bool Valid() const { return bool(handle_); }
    bool Done() const { return !handle_ || handle_.promise().state->kind == WaitState::Kind::Done; }
    WaitState& State() const { return *handle_.promise().state; }

    /// Runs the sequence from the start up to its first wait (what StartSequence does).
    void Begin() {
        auto handle = handle_;  // the Sequence may move while the coroutine runs
        handle.promise().state->leaf = handle;
        handle.resume();
    }
    /// Resumes the innermost sequence that is waiting.
    void Resume() {
        WaitState& state = State();
        state.kind = WaitState::Kind::Running;
        std::coroutine_handle<> leaf = state.leaf;
        leaf.resume();
    }

    /// Awaiting another sequence runs it at once, inside the same owner and wait state.
    struct NestedAwaiter {
        Sequence& child;
        bool await_ready() const noexcept { return !child.handle_; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) {
            auto& cp = child.handle_.promise();
            cp.state = caller.promise().state;
            cp.continuation = caller;
            cp.state->leaf = child.handle_;
            return child.handle_;
        }
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() & { return {*this}; }
    NestedAwaiter operator co_await() && { return {*this}; }

private:
    void Release() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    std::coroutine_handle<promise_type> handle_;
};

namespace detail {

struct TimedAwaiter {
    Sequence::WaitState::Kind kind;
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
        auto& state = *h.promise().state;
        state.kind = kind;
        state.leaf = h;
        state.suspendedFrame = Time::frameCount;
        state.suspendedFixedStep = Time::fixedStepCount;
        state.resumeAtTime = Time::time + seconds;
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

/// Waits `seconds` of game time; resumes in the sequence step of the first later frame whose
/// game time has reached it (so Wait(0) waits one frame).
inline detail::TimedAwaiter Wait(float seconds) {
    return {Sequence::WaitState::Kind::Seconds, seconds};
}
/// Resumes in the next frame, after the Updates.
inline detail::TimedAwaiter NextFrame() {
    return {Sequence::WaitState::Kind::Frame, 0};
}
/// Resumes right after the next fixed step (after its FixedUpdates and contacts).
inline detail::TimedAwaiter NextFixedStep() {
    return {Sequence::WaitState::Kind::FixedStep, 0};
}

}  // namespace engine
