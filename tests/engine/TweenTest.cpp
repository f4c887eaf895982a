/*
 * Runs the easing curves and the tweener against hand-worked numbers, in fixed steps of 1/60 s so
 * that frame counts are exact. The curve tests call Evaluate directly, once for each row of a
 * table. The tween tests build a fresh world, start a tween, step the scene and then read what the
 * setter and completion callbacks recorded, or the object's angles. Nothing moves between steps,
 * so a check sees the state left by the last step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"

using namespace engine;

namespace {

constexpr float FrameSeconds = 1 / 60.f;

struct EaseCase {
    const char* name;
    Ease ease;
    float atHalf;
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

// Each row pins the curve's value at half time. The in and out forms of one power mirror each
// other, so their values add up to one: 0.25 and 0.75 for the squares, 0.125 and 0.875 for the
// cubes.
const EaseCase EaseCases[] = {
    {"Linear", Ease::Linear, 0.5f},         {"InQuad", Ease::InQuad, 0.25f},
    {"OutQuad", Ease::OutQuad, 0.75f},      {"InOutQuad", Ease::InOutQuad, 0.5f},
    {"InCubic", Ease::InCubic, 0.125f},     {"OutCubic", Ease::OutCubic, 0.875f},
    {"InOutCubic", Ease::InOutCubic, 0.5f},
};

/// A scene with one object that tweens, stepped at 60 frames a second.
struct TweenWorld {
    // Members are initialised in the order of declaration, so the scene has to come before the
    // object made in it, and the object before its tweener.
    Scene scene;
    GameObject& object = scene.CreateObject("Wheel");
    Tweener& tweener = object.AddComponent<Tweener>();
    TweenWorld() { scene.Step(FrameSeconds); }  // the tweener starts
    void Seconds(float seconds) {
        // Adding 0.5 before the cut to int rounds to the nearest frame. 0.5 s gives 30 steps even
        // if the float division lands just under 30.
        for (int i = 0; i < int(seconds / FrameSeconds + 0.5f); ++i) {
            scene.Step(FrameSeconds);
        }
    }
};

}  // namespace

TEST_P(EaseCurve, StartsAtZeroEndsAtOneAndNeverGoesBack) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0);
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 1), 1);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-6);
    // Shares outside the time are held at the ends.
    EXPECT_FLOAT_EQ(Evaluate(c.ease, -2), 0);
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 3), 1);
    float last = 0;
    // Equal neighbours pass and only a step back fails. Starting from 0 also rejects a curve that
    // dips below its start.
    for (int i = 1; i <= 100; ++i) {
        const float v = Evaluate(c.ease, i / 100.f);
        EXPECT_GE(v, last) << "at " << i;
        last = v;
    }
}

INSTANTIATE_TEST_SUITE_P(Eases, EaseCurve, ::testing::ValuesIn(EaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tweens, ANumberRunsAlongItsEaseAndEndsExactlyOnTimeThenCompletes) {
    TweenWorld world;
    std::vector<float> values;
    int completed = 0;
    world.tweener.To(
        10, 20, 1, Ease::OutCubic, [&](float v) { values.push_back(v); }, [&] { ++completed; });
    world.Seconds(0.5f);
    // One value per frame: 30 steps give 30 setter calls, so starting the tween does not call the
    // setter by itself.
    ASSERT_EQ(values.size(), 30u);
    // OutCubic stands at 0.875 at half time, so the number is near 10 + 10 * 0.875 = 18.75.
    EXPECT_NEAR(values.back(), 10 + 10 * Evaluate(Ease::OutCubic, 0.5f), 1e-3);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(world.tweener.PlayingCount(), 1);
    world.Seconds(0.5f);
    EXPECT_FLOAT_EQ(values.back(), 20);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(world.tweener.PlayingCount(), 0);
    world.Seconds(1);
    EXPECT_EQ(completed, 1);
    // Still 60 after another second: a finished tween no longer calls its setter.
    EXPECT_EQ(values.size(), 60u);
}

TEST(Tweens, BeyondThreeSixtyKeepsFullTurnsAndLandsOnTheTarget) {
    TweenWorld world;
    world.object.transform().SetLocalEulerAngles({0, 0, 120});
    bool done = false;
    // The target is five full turns plus 240 degrees. From 120 the way is 2040 - 120 = 1920
    // degrees, and the angle has to be stored without wrapping for the checks below to hold.
    world.tweener.RotateTo({0, 0, 1800 + 240}, 3, Ease::OutCubic, RotateMode::FastBeyond360,
                           [&] { done = true; });
    float last = 120;
    float turned = 0;
    for (int i = 0; i < 180; ++i) {
        world.scene.Step(FrameSeconds);
        const float z = world.object.transform().localEulerAngles().z;
        // An angle wrapped back into 0 to 360 would fall here, so this check covers wrapping as
        // well as direction.
        EXPECT_GE(z, last);
        turned += z - last;
        last = z;
    }
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(world.object.transform().localEulerAngles().z, 2040);
    EXPECT_FLOAT_EQ(turned, 1920);
}

TEST(Tweens, FastTakesTheShortWayRound) {
    TweenWorld world;
    world.object.transform().SetLocalEulerAngles({0, 0, 350});
    world.tweener.RotateTo({0, 0, 10}, 0.5f, Ease::Linear, RotateMode::Fast);
    world.Seconds(0.25f);
    // From 350 to 10 the short way is 20 degrees forward, so half time is at 360. The end is 370,
    // the same direction as 10 but not folded back.
    EXPECT_NEAR(world.object.transform().localEulerAngles().z, 360, 0.5f);
    world.Seconds(0.25f);
    EXPECT_FLOAT_EQ(world.object.transform().localEulerAngles().z, 370);
}

TEST(Tweens, PauseWhileTheObjectIsInactiveAndDieWithIt) {
    TweenWorld world;
    int completed = 0;
    float value = 0;
    world.tweener.To(
        0, 1, 1, Ease::Linear, [&](float v) { value = v; }, [&] { ++completed; });
    world.Seconds(0.5f);
    world.object.SetActive(false);
    world.Seconds(2);
    EXPECT_EQ(completed, 0);
    // The two inactive seconds would have been enough to finish the tween. The value holds at one
    // half, and the remaining half second completes it after reactivation.
    EXPECT_NEAR(value, 0.5f, 1e-3);
    world.object.SetActive(true);
    world.Seconds(0.5f);
    EXPECT_EQ(completed, 1);

    // An empty setter is accepted. Here only the completion counter matters: it must stay at 1
    // once the object is destroyed.
    world.tweener.To(0, 1, 1, Ease::Linear, {}, [&] { ++completed; });
    world.scene.Destroy(world.object);
    world.Seconds(2);
    EXPECT_EQ(completed, 1);
}

TEST(Tweens, KillStopsWhereItIsOrJumpsToTheEnd) {
    TweenWorld world;
    float a = 0, b = 0;
    int completedA = 0, completedB = 0;
    const Tweener::Id first = world.tweener.To(
        0, 100, 1, Ease::Linear, [&](float v) { a = v; }, [&] { ++completedA; });
    const Tweener::Id second = world.tweener.To(
        0, 100, 1, Ease::Linear, [&](float v) { b = v; }, [&] { ++completedB; });
    world.Seconds(0.25f);
    world.tweener.Kill(first);
    // With true, the setter gets the end value and the completion runs within the call, as no step
    // lies between here and the checks. Without it, the first tween keeps its 25 and never
    // completes.
    world.tweener.Kill(second, true);
    EXPECT_FALSE(world.tweener.IsPlaying(first));
    EXPECT_FALSE(world.tweener.IsPlaying(second));
    EXPECT_NEAR(a, 25, 0.1f);
    EXPECT_EQ(completedA, 0);
    EXPECT_FLOAT_EQ(b, 100);
    EXPECT_EQ(completedB, 1);
    world.Seconds(1);
    EXPECT_NEAR(a, 25, 0.1f);
    EXPECT_EQ(completedB, 1);
    // A finished tween's id is no longer known: killing it again does nothing.
    world.tweener.Kill(second, true);
    EXPECT_EQ(completedB, 1);
}

TEST(Tweens, ACompletionMayStartTheNextTween) {
    TweenWorld world;
    std::vector<float> ends;
    world.tweener.To(0, 1, 0.5f, Ease::Linear, {}, [&] {
        ends.push_back(1);
        // Starts a tween from inside the tweener's own completion call, so the tweener must cope
        // with its set of tweens growing while it is finishing one.
        world.tweener.To(1, 2, 0.5f, Ease::Linear, {}, [&] { ends.push_back(2); });
    });
    world.Seconds(0.5f);
    EXPECT_EQ(ends, (std::vector<float>{1}));
    // The finished tween is gone from the count and the new one is in it.
    EXPECT_EQ(world.tweener.PlayingCount(), 1);
    world.Seconds(0.5f);
    EXPECT_EQ(ends, (std::vector<float>{1, 2}));
}
