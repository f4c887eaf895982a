/*
 * Checks the coroutine sequences that components run: how they wait, nest and end. A component
 * passes a Sequence to StartSequence, its body runs up to the first co_await, and later Step calls
 * resume it when the awaited time, frame, physics step or inner sequence is due. Marks, counters
 * and logs written between the awaits show when each part ran.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Scene.h"

using namespace engine;

namespace {

constexpr float Frame = 1 / 60.f;

/// Runs a list of steps as the game's windows do: wait, mark, wait one frame, mark.
class Opener : public Component {
public:
    std::vector<int> marks;
    void Start() override { StartSequence(Open()); }
    Sequence Open() {
        marks.push_back(Time::frameCount);
        co_await Wait(0.5f);
        marks.push_back(Time::frameCount);
        co_await NextFrame();
        marks.push_back(Time::frameCount);
    }
};

}  // namespace

TEST(Sequences, WaitOnGameTimeAndNextFrame) {
    Scene scene;
    auto& opener = scene.CreateObject("Window").AddComponent<Opener>();
    for (int i = 0; i < 40; ++i) {
        scene.Step(Frame);
    }
    // Started in frame 1; half a second of 1/60 s frames later is frame 31; then frame 32.
    EXPECT_EQ(opener.marks, (std::vector<int>{1, 31, 32}));
    // The count falls to 0 once the body has run off its end; the eight frames after frame 32 add
    // no further marks.
    EXPECT_EQ(opener.RunningSequenceCount(), 0);
}

TEST(Sequences, DieWithTheirObjectWhenDestroyedOrDeactivated) {
    struct Looper : Component {
        int ticks = 0;
        bool* destroyedFrame = nullptr;
        Sequence Loop() {
            // The loop never ends by itself, so this local's destructor can run only when the
            // suspended coroutine is destroyed. That makes it a probe for whether the sequence was
            // really freed.
            struct Flag {
                bool* flag;
                ~Flag() {
                    if (flag)
                        *flag = true;
                }
            } flag{destroyedFrame};
            for (;;) {
                ++ticks;
                co_await NextFrame();
            }
        }
    };
    Scene scene;
    bool frameGone = false;
    GameObject& object = scene.CreateObject("A");
    auto& looper = object.AddComponent<Looper>();
    // Must be set before the sequence starts, because the body copies the pointer into its local
    // flag on its first run.
    looper.destroyedFrame = &frameGone;
    looper.StartSequence(looper.Loop());
    scene.Step(Frame);
    scene.Step(Frame);
    // One tick comes from the start itself, before any frame, and one from each of the two steps:
    // 1 + 2 = 3.
    EXPECT_EQ(looper.ticks, 3);

    object.SetActive(false);
    EXPECT_TRUE(frameGone) << "deactivation ends the sequence and frees its locals";
    object.SetActive(true);
    scene.Step(Frame);
    EXPECT_EQ(looper.ticks, 3) << "a stopped sequence does not come back with its object";

    bool secondGone = false;
    // The new sequence gets a flag of its own, so the result cannot come from the one that ended
    // earlier.
    looper.destroyedFrame = &secondGone;
    looper.StartSequence(looper.Loop());
    scene.Destroy(object);
    scene.Step(Frame);
    EXPECT_TRUE(secondGone);
}

TEST(Sequences, ASequenceAwaitsAnotherAndStartsOneOfItsOwn) {
    struct Chain : Component {
        std::vector<std::string> log;
        Sequence Inner() {
            log.push_back("inner-start");
            co_await Wait(0.1f);
            log.push_back("inner-end");
        }
        Sequence Side() {
            log.push_back("side");
            co_await NextFrame();
            log.push_back("side-next");
        }
        Sequence Outer() {
            log.push_back("outer-start");
            // Outer stays suspended until Inner has finished, including Inner's own wait.
            co_await Inner();
            log.push_back("outer-after-inner");
            // Side is started but not awaited: it runs to its first co_await inside this call,
            // then Outer goes on. Hence "side" comes before "outer-end" and "side-next" after it.
            StartSequence(Side());
            log.push_back("outer-end");
        }
    };
    Scene scene;
    auto& chain = scene.CreateObject("C").AddComponent<Chain>();
    chain.StartSequence(chain.Outer());
    // The wait of 0.1 s takes about 6 frames and Side needs one more, so 12 leave room for
    // rounding.
    for (int i = 0; i < 12; ++i) {
        scene.Step(Frame);
    }
    EXPECT_EQ(chain.log,
              (std::vector<std::string>{"outer-start", "inner-start", "inner-end",
                                        "outer-after-inner", "side", "outer-end", "side-next"}));
}

TEST(Sequences, NextFixedStepResumesAfterEachPhysicsStep) {
    struct Dragger : Component {
        int steps = 0;
        Sequence Drag() {
            // The limit of 100 lies well above the 51 expected, so it does not hide surplus
            // resumes.
            while (steps < 100) {
                ++steps;
                co_await NextFixedStep();
            }
        }
    };
    Scene scene;
    auto& dragger = scene.CreateObject("D").AddComponent<Dragger>();
    dragger.StartSequence(dragger.Drag());
    for (int i = 0; i < 60; ++i) {
        scene.Step(Frame);
    }
    EXPECT_EQ(dragger.steps, 1 + 50) << "one second holds 50 fixed steps";
}
