#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/desktop/DesktopOfferwall.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/MemorySettingsStore.h"

namespace {

/// The stand-in over an empty scene, connected.
class DesktopOffers : public ::testing::Test {
protected:
    void SetUp() override {
        offerwall.AttachScene(&scene);
        offerwall.Connect();
    }
    void TearDown() override { offerwall.AttachScene(nullptr); }

    std::optional<std::pair<std::string, int>> Balance() {
        std::optional<std::pair<std::string, int>> answer;
        offerwall.QueryBalance([&](std::string c, int a) { answer = {c, a}; });
        return answer;
    }

    engine::Scene scene;
    platform::HeadlessDriver driver{scene};
    platform::MemorySettingsStore store;
    platform::DesktopOfferwall offerwall{store};
};

TEST_F(DesktopOffers, CompletedOffersCreditTheNetworksBalanceOnceAndClosingTellsTheGame) {
    int dismissed = 0;
    ASSERT_TRUE(offerwall.IsContentReady("Offerwall"));
    offerwall.Show("Offerwall", [&] { ++dismissed; });
    driver.Frames(1);
    ASSERT_NE(scene.Find("OfferwallPage/Panel/TestStripe"), nullptr);
    EXPECT_FALSE(offerwall.IsContentReady("Offerwall")) << "one page at a time";
    driver.TapButton("OfferwallPage/Panel/Offer1/Complete");
    driver.TapButton("OfferwallPage/Panel/Offer1/Complete");  // done already: no second credit
    driver.TapButton("OfferwallPage/Panel/Offer2/Complete");
    EXPECT_EQ(Balance(), (std::pair<std::string, int>{"Diamond", 15 + 25}));
    EXPECT_EQ(store.GetInt("DesktopOfferwall.balance"), 40) << "kept apart from the game's keys";
    driver.TapButton("OfferwallPage/Panel/Close");
    driver.Frames(1);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(scene.Find("OfferwallPage"), nullptr);
}

TEST_F(DesktopOffers, SpendingTakesNoMoreThanTheBalance) {
    store.SetInt("DesktopOfferwall.balance", 12);
    std::optional<std::optional<std::string>> spent;
    offerwall.SpendBalance(13, [&](std::optional<std::string> c) { spent = c; });
    ASSERT_TRUE(spent);
    EXPECT_FALSE(*spent);
    offerwall.SpendBalance(12, [&](std::optional<std::string> c) { spent = c; });
    EXPECT_EQ(*spent, "Diamond");
    EXPECT_EQ(Balance()->second, 0);
}

TEST(DesktopOfferwall, NotConnectedItAnswersNothingAndShowsNothing) {
    engine::Scene scene;
    platform::MemorySettingsStore store;
    platform::DesktopOfferwall offerwall(store);
    offerwall.AttachScene(&scene);
    bool answered = false;
    offerwall.QueryBalance([&](std::string, int) { answered = true; });
    EXPECT_FALSE(answered);
    EXPECT_FALSE(offerwall.IsContentReady("Offerwall"));
    offerwall.Show("Offerwall", nullptr);
    EXPECT_EQ(scene.Find("OfferwallPage"), nullptr);
    offerwall.AttachScene(nullptr);
}

}  // namespace

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Each offer's title and reward stand clear of its Complete button, so no word of a long
// title is hidden under the button.
TEST_F(DesktopOffers, OfferTextsStandClearOfTheirCompleteButtons) {
    offerwall.Show("Offerwall", [] {});
    driver.Frames(1);
    for (int i = 0; i < 3; ++i) {
        const std::string row = "OfferwallPage/Panel/Offer" + std::to_string(i);
        SCOPED_TRACE(row);
        const engine::Rect button =
            scene.Find(row + "/Complete")->transform().rectTransform()->ScreenRect();
        for (const char* text : {"/Title", "/Reward"}) {
            engine::GameObject* label = scene.Find(row + text);
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(Overlap(label->transform().rectTransform()->ScreenRect(), button))
                << text;
        }
    }
}

}  // namespace
