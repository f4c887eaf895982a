/*
 * Steps the running HUD frame by frame to check how it answers changes of money and offers: the
 * counting coin label, the shade over the quick buy button, the flying diamond and the free
 * marker. The fixture starts the world with 1000 coins, and most tests change a balance through
 * CanvasManager, let some frames or seconds pass, and read the label or screen rectangle. The
 * waits matter, since several values are meant to be caught in the middle of a movement.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/DataManager.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "support/MainSceneWorld.h"
#include "ui/AffordabilityMark.h"
#include "ui/CanvasManager.h"

using testing_support::MainSceneWorld;

namespace {

/// The coins as the label reads them ("1,234" is 1234).
double Shown(const engine::Handle<engine::Label>& label) {
    std::string digits;
    for (char c : label->text()) {
        // Drops everything but digits, including signs and decimal points, so it suits whole
        // amounts only: "1.5" would read as 15.
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    // std::stod throws on an empty string. The -1 instead makes a label without digits fail the
    // lower bound in the test.
    return digits.empty() ? -1 : std::stod(digits);
}

class HudFeedback : public ::testing::Test {
protected:
    void SetUp() override {
        world.store->SetString("Coins", "1000");
        world.Start(2);
        hud = &world.Find<CanvasManager>();
    }
    MainSceneWorld world;
    CanvasManager* hud = nullptr;
};

TEST_F(HudFeedback, TheCoinCounterCountsUpToAGainAndShowsAPaymentAtOnce) {
    hud->UpdateCoin("+", BigNumber(500, 1));
    // Few enough frames to catch the label on its way, strictly between 1000 and 1500. A slower or
    // faster count may need another number here.
    world.driver->Frames(6);
    const double counting = Shown(hud->coinText);
    EXPECT_GT(counting, 1000);
    EXPECT_LT(counting, 1500);
    // The coin panel beside windows and the stored balance are exact at once.
    EXPECT_EQ(hud->leftCoinText->text(), "1,500");
    EXPECT_EQ(world.store->GetString("Coins"), "1500");
    world.driver->WaitSeconds(1);
    EXPECT_EQ(hud->coinText->text(), "1,500");

    hud->UpdateCoin("-", BigNumber(300, 1));
    // One frame is enough for a payment: 1500 - 300 = 1200 shows with no counting down.
    world.driver->Frames(1);
    EXPECT_EQ(hud->coinText->text(), "1,200");
}

TEST_F(HudFeedback, TheQuickBuyButtonShowsWhetherItsPriceCanBePaid) {
    engine::GameObject* shade = world.scene->Find("Canvas/ShowBuild")->FindChild("Unaffordable");
    ASSERT_NE(shade, nullptr);
    auto* mark = world.scene->Find("Canvas/ShowBuild")->GetComponent<AffordabilityMark>();
    ASSERT_NE(mark, nullptr);
    // The coins come to 1000 more than the price, then to one coin less than it.
    const double price = hud->showPriceBigNumber.ToDouble();
    hud->UpdateCoin("+", BigNumber(price, 1));
    // The mark follows the balance in a frame update, so a frame has to pass before it is read.
    world.driver->Frames(1);
    EXPECT_TRUE(mark->showsAffordable());
    EXPECT_FALSE(shade->activeSelf());
    EXPECT_EQ(hud->showBuildPriceText->color(), AffordabilityMark::PayableColour);

    // With a price of 100 the balance was 1100, and 1100 - 1001 = 99 is one coin short. This pins
    // the limit from below.
    hud->UpdateCoin("-", BigNumber(1001, 1));
    world.driver->Frames(1);
    EXPECT_FALSE(mark->showsAffordable());
    EXPECT_TRUE(shade->activeSelf());
    EXPECT_EQ(hud->showBuildPriceText->color(), AffordabilityMark::ShortColour);
    // It only marks: the button still takes presses (and says there are not enough coins).
    EXPECT_TRUE(
        world.scene->Find("Canvas/ShowBuild")->GetComponent<engine::Button>()->interactable);
    world.driver->TapButton("Canvas/ShowBuild");
    EXPECT_TRUE(hud->Warning->activeSelf());

    // The mark has to work in both directions, so the shade must go once the coins suffice again.
    hud->UpdateCoin("+", BigNumber(5000, 1));
    world.driver->Frames(1);
    EXPECT_TRUE(mark->showsAffordable());
    EXPECT_FALSE(shade->activeSelf());
}

}  // namespace

namespace {

TEST_F(HudFeedback, AGainedDiamondPopsUpInTheMiddleAndFliesIntoTheCounter) {
    hud->ShowDiamondAnimation();
    const engine::GameObject* burst = world.scene->Find("Canvas/DiamondAnimation/Burst");
    ASSERT_NE(burst, nullptr);
    auto centre = [](const engine::Rect& r) {
        return engine::Vector2{r.x + r.width / 2, r.y + r.height / 2};
    };
    // At half a second the burst must be resting in the middle, before its flight begins.
    world.driver->WaitSeconds(0.5);
    const engine::Rect shown = burst->transform().rectTransform()->ScreenRect();
    EXPECT_NEAR(centre(shown).x, float(engine::Screen::width) / 2, 1);
    EXPECT_NEAR(centre(shown).y, float(engine::Screen::height) / 2, 1);
    EXPECT_GT(shown.width, 200);
    // 1.8 seconds after the start the flight is over, but the overlay, which lasts 2.5, is still
    // up.
    world.driver->WaitSeconds(1.3);
    const engine::Rect landed = burst->transform().rectTransform()->ScreenRect();
    const engine::Rect counter = hud->diamondImg->transform().rectTransform()->ScreenRect();
    EXPECT_NEAR(centre(landed).x, centre(counter).x, 1);
    EXPECT_NEAR(centre(landed).y, centre(counter).y, 1);
    // The burst was wider than 200 in the middle and must have shrunk to the width of the
    // counter's picture on landing.
    EXPECT_NEAR(landed.width, counter.width, 1);
    // The overlay goes after its 2.5 seconds; the next gain pops up in the middle again.
    world.driver->WaitSeconds(1);
    EXPECT_FALSE(hud->diamondAnimation->activeSelf());
    hud->ShowDiamondAnimation();
    // The first flight left the burst at the counter. Without a reset of its place on each
    // showing, its centre would still be up there and not at half the screen height.
    world.driver->WaitSeconds(0.5);
    EXPECT_NEAR(centre(burst->transform().rectTransform()->ScreenRect()).y,
                float(engine::Screen::height) / 2, 1);
}

// Builds its own world instead of using the fixture, whose SetUp would have started the scene
// before these keys could be stored.
TEST(HudFreeOffer, TheFreeMarkerSitsInsideTheShopButtonOnTheScreen) {
    MainSceneWorld world;
    // The shop button shows from level 3 on, and the marker is its child.
    world.store->SetInt("GetMaxBuildLv", 3);
    world.store->SetInt("IsExitFree", 1);
    world.Start(2);
    engine::GameObject* marker = world.scene->Find("Canvas/ShopBtn/ShopFreeIcon");
    ASSERT_NE(marker, nullptr) << "the free offer is shown on the shop button";
    const engine::Rect icon = marker->transform().rectTransform()->ScreenRect();
    const engine::Rect button =
        world.scene->Find("Canvas/ShopBtn")->transform().rectTransform()->ScreenRect();
    // The four comparisons check each edge in turn; touching edges still count as inside.
    EXPECT_GE(icon.x, button.x);
    EXPECT_LE(icon.x + icon.width, button.x + button.width);
    EXPECT_GE(icon.y, button.y);
    EXPECT_LE(icon.y + icon.height, button.y + button.height);
    EXPECT_LE(icon.x + icon.width, float(engine::Screen::width));
    EXPECT_EQ(world.scene->Find("Canvas/ShopBtn/ShopFreeIcon/Label")
                  ->GetComponent<engine::Label>()
                  ->text(),
              "Free");
}

}  // namespace
