#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/PlaneGameManager.h"
#include "platform/engine/GameObject.h"
#include "promo/PromoWorld.h"
#include "ui/CanvasManager.h"

namespace {

using testing_support::PromoWorld;

class SideButtonsUnderWindows : public ::testing::TestWithParam<const char*> {};

/// The More button and the task button stand beside the board: every window covers them, so
/// they neither draw over a window's panel nor take its presses.
TEST_P(SideButtonsUnderWindows, AnOpenWindowCoversThem) {
    PromoWorld world;
    world.store->SetInt("GetMaxBuildLv", 12);
    world.Start(2);
    engine::GameObject& canvas = *world.scene->Find("Canvas");
    canvas.FindChild("CpeBtn")->SetActive(true);
    world.driver->Frames(1);
    // Nothing open: both can be pressed.
    EXPECT_NO_THROW(world.driver->TapButton("Canvas/MoreBtn"));
    canvas.FindChild("MoreLayer")->SetActive(false);
    world.driver->Frames(1);

    engine::GameObject* window = canvas.FindChild(GetParam());
    ASSERT_NE(window, nullptr);
    window->SetActive(true);
    world.driver->Frames(2);
    for (const char* button : {"Canvas/MoreBtn", "Canvas/CpeBtn"}) {
        try {
            world.driver->TapButton(button);
            ADD_FAILURE() << button << " stands over " << GetParam();
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("covered by"), std::string::npos) << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SideButtonsUnderWindows,
                         ::testing::Values("Store", "OfflineWindow", "BuildingUnlock", "LvUpView",
                                           "RankView", "UserInfoView", "SpeedUpWindow",
                                           "DiamondStore", "CommonAdWindow", "MoreLayer",
                                           "CpeAdsPanel", "MoreGameDialog", "DialView",
                                           "QuestsView"),
                         [](const auto& info) { return std::string(info.param); });

/// The More window holds the screen like any window: the board hand stays hidden behind it
/// and gift boxes wait.
TEST(MoreLayer, HoldsTheScreenWhileOpen) {
    PromoWorld world;
    world.Start(2);
    world.driver->TapButton("Canvas/MoreBtn");
    world.driver->Frames(1);
    EXPECT_TRUE(world.scene->FindObjectOfType<CanvasManager>()->isUILayer);
    // A minute without touching a dog would bring the hand.
    world.driver->WaitSeconds(62);
    engine::GameObject* hand = world.scene->Find("Canvas/GuideHand/Picture");
    EXPECT_EQ(hand, nullptr) << "the board hand shows over the More window";
    world.driver->TapButton("Canvas/MoreLayer/Panel/Close");
    world.driver->Frames(2);
    EXPECT_FALSE(world.scene->FindObjectOfType<CanvasManager>()->isUILayer);
    EXPECT_NE(world.scene->Find("Canvas/GuideHand/Picture"), nullptr) << "and shows once it closes";
}

}  // namespace
