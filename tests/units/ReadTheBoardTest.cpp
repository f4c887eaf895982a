// What tells a player at a glance what the board is doing: a unit whose runner is out, and a
// lap's pay beside the runner that earned it.
#include <gtest/gtest.h>

#include "board/Build.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteRenderer.h"
#include "scene/anim/UnitAwayLook.h"
#include "ui/CanvasManager.h"
#include "ui/LapPayPopup.h"
#include "units/BoardWorld.h"

using units_support::BoardWorld;

namespace {

// Plays short scenes on a seeded board and checks what the player can see. Each test seeds the
// blocks, starts the world and drags a unit onto the start to get a runner. It then reads the
// scene objects: the unit's faded sprite and badge, or the pay pop-up that appears among the
// canvas children when a lap ends. Seeding comes before the start, and the pop-up is looked for
// after each single frame because it removes itself later.
TEST(ReadTheBoard, AUnitOutRunningIsAGhostUnderALoopBadgeUntilItsRunnerIsBack) {
    BoardWorld world;
    world.SeedBlocks({{1}, {1}, {0}, {0}, {0}, {0}});
    world.Start();
    Build* unit = world.UnitOn(0);
    ASSERT_NE(unit, nullptr);
    auto* look = unit->GetComponent<UnitAwayLook>();
    ASSERT_NE(look, nullptr);
    auto* dog = unit->gameObject().FindChild("Model")->GetComponent<engine::SpriteRenderer>();
    engine::GameObject* badge = unit->gameObject().FindChild("AwayBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_FLOAT_EQ(dog->color.a, 1);

    world.Drag(0, "start");
    world.driver->Frames(2);
    // The unit and its sprite are looked up again after the drag, so the checks read whatever
    // object now stands on block 0 and not a pointer taken earlier.
    unit = world.UnitOn(0);
    ASSERT_TRUE(unit && unit->hasRole);
    dog = unit->gameObject().FindChild("Model")->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(unit->gameObject().FindChild("AwayBadge")->activeSelf());
    EXPECT_LT(dog->color.a, 0.6f);
    // The idle neighbour keeps its own look.
    EXPECT_FALSE(world.UnitOn(1)->gameObject().FindChild("AwayBadge")->activeSelf());

    // Called back: the runner comes home and the dog looks like itself again.
    world.Press(0);
    world.Release(0);
    // Being called back is not instant: hasRole clears only when the runner has walked home, so
    // the checks wait well past that.
    world.driver->WaitSeconds(3);
    unit = world.UnitOn(0);
    ASSERT_TRUE(unit && !unit->hasRole);
    EXPECT_FALSE(unit->gameObject().FindChild("AwayBadge")->activeSelf());
    EXPECT_FLOAT_EQ(
        unit->gameObject().FindChild("Model")->GetComponent<engine::SpriteRenderer>()->color.a, 1);
}

TEST(ReadTheBoard, ALapsPayRisesBesideTheRunnerAsItCrossesTheFinish) {
    BoardWorld world;
    world.SeedBlocks({{3}, {0}, {0}, {0}, {0}, {0}});
    world.Start();
    world.Drag(0, "start");
    ASSERT_EQ(world.Runners().size(), 1u);
    Role& runner = *world.Runners()[0];
    auto& hud = world.Find<CanvasManager>();
    engine::GameObject* popUp = nullptr;
    engine::Vector3 crossedAt;
    // The loop gives up after 60 * 20 = 1200 frames, so a missing pop-up ends in the assertion
    // below and not in an endless loop.
    for (int frame = 0; frame < 60 * 20 && !popUp; ++frame) {
        // The count is read before the frame and compared after it, so crossedAt is the runner's
        // position in the very frame that counted the lap.
        const int laps = runner.laps();
        world.driver->Frames(1);
        if (runner.laps() != laps) {
            crossedAt = runner.transform().position();
            for (const auto& child : hud.gameObject().children()) {
                if (child->GetComponent<LapPayPopup>()) {
                    popUp = child.get();
                }
            }
        }
    }
    ASSERT_NE(popUp, nullptr) << "no pay beside the runner after a lap";
    // After one lap the runner's running total equals that lap's pay, which is what the label
    // shows.
    BigNumber paid = runner.coinsPaid();
    EXPECT_EQ(popUp->GetComponentInChildren<engine::Label>()->text(), "+" + paid.ToString());
    // Near where the runner crossed, a little above it.
    const engine::Vector3 seen = world.scene->MainCamera()->WorldToScreenPoint(crossedAt);
    const engine::Rect r = popUp->transform().rectTransform()->ScreenRect();
    // Screen y grows downwards, so a smaller y is higher. The centre may be 40 pixels to either
    // side of the crossing and up to 120 above it.
    EXPECT_NEAR(r.x + r.width / 2, seen.x, 40);
    EXPECT_LT(r.y + r.height / 2, seen.y);
    EXPECT_GT(r.y + r.height / 2, seen.y - 120);
    // It goes by itself.
    world.driver->WaitSeconds(LapPayPopup::Seconds + 0.2);
    for (const auto& child : hud.gameObject().children()) {
        EXPECT_EQ(child->GetComponent<LapPayPopup>(), nullptr);
    }
}

TEST(ReadTheBoard, ALapsPayStaysUnderAnOpenWindow) {
    BoardWorld world;
    world.SeedBlocks({{3}, {0}, {0}, {0}, {0}, {0}});
    // The shop button is hidden while the highest level is 2 and shown at 3, so the save needs 3
    // for the tap below to find it.
    world.store->SetInt("GetMaxBuildLv", 3);
    world.Start();
    world.Drag(0, "start");
    ASSERT_EQ(world.Runners().size(), 1u);
    world.driver->TapButton("Canvas/ShopBtn");
    engine::GameObject* shop = world.scene->Find("Canvas/Store");
    ASSERT_TRUE(shop && shop->activeSelf());
    auto& hud = world.Find<CanvasManager>();
    engine::GameObject* popUp = nullptr;
    for (int frame = 0; frame < 60 * 20 && !popUp; ++frame) {
        world.driver->Frames(1);
        for (const auto& child : hud.gameObject().children()) {
            if (child->GetComponent<LapPayPopup>()) {
                popUp = child.get();
            }
        }
    }
    ASSERT_NE(popUp, nullptr) << "no pay beside the runner after a lap";
    // Drawn before the shop, so the shop's shade and panel cover it.
    EXPECT_LT(popUp->transform().GetSiblingIndex(), shop->transform().GetSiblingIndex());
}

}  // namespace
