/*
 * Checks the launch path: the launcher scene comes up first, and one frame later both services
 * have been initialized once and the same Scene object holds the main scene. AdWorld supplies the
 * fakes; its Begin is not called, because the test builds the scene and driver itself.
 */
#include <gtest/gtest.h>

#include "ads/AdWorld.h"
#include "ads/Launcher.h"
#include "app/HostFrame.h"
#include "scene/GameScenes.h"

namespace {

TEST(Launcher, StartsTheServicesThenLoadsTheMainScene) {
    ads_test::AdWorld world;
    // A reference cast throws std::bad_cast if another implementation is registered, so the test
    // would fail here.
    auto& purchases =
        dynamic_cast<platform::FakePurchases&>(platform::Services::Get<platform::IPurchases>());
    auto& attribution =
        dynamic_cast<platform::FakeAttribution&>(platform::Services::Get<platform::IAttribution>());
    world.scene = std::make_unique<engine::Scene>(MainSceneResources());
    game_scenes::Start(*world.scene);
    EXPECT_EQ(world.scene->sceneName(), game_scenes::LauncherScene);
    EXPECT_NE(world.scene->FindObjectOfType<Launcher>(), nullptr);
    EXPECT_EQ(world.scene->FindObjectOfType<PlaneGameManager>(), nullptr);

    world.driver = std::make_unique<platform::HeadlessDriver>(
        *world.scene, world.clock, HostFrame(*world.scene, nullptr, world.clock));
    world.driver->Frames(1);
    EXPECT_EQ(purchases.initializeCount, 1);
    EXPECT_EQ(attribution.initializeCount, 1);
    EXPECT_EQ(world.scene->sceneName(), "mainScene");
    EXPECT_EQ(world.scene->FindObjectOfType<Launcher>(), nullptr);
    EXPECT_NE(world.scene->FindObjectOfType<PlaneGameManager>(), nullptr);
    EXPECT_NE(AdsManagerScript::Instance.Get(), nullptr);
}

}  // namespace
