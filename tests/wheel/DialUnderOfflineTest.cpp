// The offline window can open over the wheel (the player comes back to the game with the wheel
// open): closing it leaves the screen held by the wheel, so no gift box drops behind it.
#include <gtest/gtest.h>

#include "ui/CanvasManager.h"
#include "wheel/DialWorld.h"

namespace {

TEST(DialUnderOffline, ClosingTheOfflineWindowOverTheWheelKeepsTheWindowFlag) {
    wheel_test::DialWorld world;
    world.Open();
    world.OpenWheel();
    CanvasManager& hud = *world.canvas;
    ASSERT_TRUE(hud.isUILayer);
    hud.OfflineWindow->SetActive(true);
    world.driver->Frames(1);
    world.Tap("Canvas/OfflineWindow/Panel/Claim");
    ASSERT_FALSE(hud.OfflineWindow->activeSelf());
    EXPECT_TRUE(hud.isUILayer) << "the wheel is still open";

    world.Tap("Canvas/DialView/Panel/Close");
    EXPECT_FALSE(hud.isUILayer);
}

}  // namespace
