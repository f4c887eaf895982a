#include <gtest/gtest.h>

#include "platform/engine/Animator.h"
#include "scene/anim/BalloonFlight.h"
#include "support/MainSceneWorld.h"

namespace {

using testing_support::MainSceneWorld;

bool OnScreen(MainSceneWorld& world, engine::GameObject& object) {
    engine::Vector2 s = world.driver->ScreenOf(object.transform().position());
    return s.x > 0 && s.x < 720 && s.y > 0 && s.y < 1280;
}

TEST(BalloonFlight, WaitsOutOfSightThenCrossesTheBoardEveryShow) {
    MainSceneWorld world;
    world.Start();
    engine::GameObject& balloon = *world.scene->Find("Ballon");
    auto& animator = *balloon.GetComponent<engine::Animator>();
    EXPECT_FALSE(OnScreen(world, balloon));

    // The main loop shows the balloon after 15 seconds; half a flight later it is in view.
    world.driver->WaitSeconds(15.1 + BalloonFlight::FlightSeconds / 2);
    EXPECT_TRUE(animator.GetBool("isShow"));
    EXPECT_TRUE(OnScreen(world, balloon));

    // At the end of its flight it has left, with the flags down for the next show.
    world.driver->WaitSeconds(BalloonFlight::FlightSeconds / 2 + 0.2);
    EXPECT_FALSE(animator.GetBool("isShow"));
    EXPECT_FALSE(animator.GetBool("isLeft") || animator.GetBool("isRight"));
    EXPECT_FALSE(OnScreen(world, balloon));

    world.driver->WaitSeconds(15.0 - BalloonFlight::FlightSeconds +
                              BalloonFlight::FlightSeconds / 2);
    EXPECT_TRUE(OnScreen(world, balloon));
}

TEST(BalloonFlight, LoweredFlagsHideItAtOnce) {
    MainSceneWorld world;
    world.Start();
    world.driver->WaitSeconds(15.1 + 2);
    engine::GameObject& balloon = *world.scene->Find("Ballon");
    ASSERT_TRUE(OnScreen(world, balloon));

    world.Find<PlaneGameManager>().StopBallon();
    world.driver->Frames(1);
    EXPECT_FALSE(OnScreen(world, balloon));
}

}  // namespace
