#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/desktop/DesktopOfferwall.h"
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

TEST_F(DesktopOffers, EachOffersTextsStayClearOfItsButton) {
    offerwall.Show("Offerwall", nullptr);
    driver.Frames(1);
    for (int i = 0; i < 3; ++i) {
        const std::string row = "OfferwallPage/Panel/Offer" + std::to_string(i);
        engine::GameObject* button = scene.Find(row + "/Complete");
        ASSERT_NE(button, nullptr) << row;
        const engine::Rect b = button->transform().rectTransform()->ScreenRect();
        for (const char* text : {"/Title", "/Reward"}) {
            engine::GameObject* label = scene.Find(row + text);
            ASSERT_NE(label, nullptr) << row << text;
            const engine::Rect t = label->transform().rectTransform()->ScreenRect();
            // The text's box (its best fit fills it) ends left of the button.
            EXPECT_LE(t.x + t.width, b.x) << row << text;
        }
    }
    offerwall.Close();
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
