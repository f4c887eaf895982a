/*
 * Drives the desktop purchase dialog in an otherwise empty scene and checks the outcome handed to
 * the buyer's callback. Buy opens the dialog, and a button, the closing of the topmost window or
 * the loss of the scene ends it with one answer. The fixture starts the service, attaches the
 * scene and records both the last outcome and the number of answers, so a repeated answer is
 * noticed. The two tests outside the fixture vary that setup themselves.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/HostFrame.h"
#include "platform/desktop/DesktopPurchases.h"
#include "platform/desktop/EscapeKey.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

using platform::PurchaseOutcome;

/// The stand-in over an empty scene, started; `outcome` keeps the answer of the last purchase.
class DesktopPurchaseDialog : public ::testing::Test {
protected:
    void SetUp() override {
        purchases.Initialize();
        purchases.AttachScene(&scene);
    }
    // Detaching answers an open purchase with Cancelled, and the callback made by Buy writes to
    // this fixture's members. It has to happen here, while they all still exist.
    void TearDown() override { purchases.AttachScene(nullptr); }

    void Buy(const char* product = "180 Diamonds Pack") {
        purchases.Buy(product, [this](PurchaseOutcome o) {
            outcome = o;
            ++answers;
        });
        driver.Frames(1);
    }

    engine::Scene scene;
    platform::HeadlessDriver driver{scene, nullptr, HostFrame(scene, nullptr, nullptr)};
    platform::DesktopPurchases purchases;
    std::optional<PurchaseOutcome> outcome;
    int answers = 0;
};

TEST_F(DesktopPurchaseDialog, EachButtonEndsThePurchaseItsWayAndTheDialogGoes) {
    struct Case {
        const char* button;
        PurchaseOutcome expected;
    };
    const Case cases[] = {{"PurchaseDialog/Panel/Buy", PurchaseOutcome::Bought},
                          {"PurchaseDialog/Panel/Fail", PurchaseOutcome::Failed},
                          {"PurchaseDialog/Panel/Close", PurchaseOutcome::Cancelled}};
    for (const Case& c : cases) {
        // Clears the last answer, so that a button that does nothing cannot pass on the outcome of
        // the case before it.
        outcome.reset();
        Buy();
        ASSERT_TRUE(purchases.dialogOpen()) << c.button;
        engine::GameObject* title = scene.Find("PurchaseDialog/Panel/TestStripe/Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetComponent<engine::Label>()->text(), "TEST PURCHASE");
        EXPECT_EQ(scene.Find("PurchaseDialog/Panel/Product")->GetComponent<engine::Label>()->text(),
                  "180 Diamonds Pack");
        driver.TapButton(c.button);
        driver.Frames(1);
        EXPECT_EQ(outcome, c.expected) << c.button;
        EXPECT_FALSE(purchases.dialogOpen());
        EXPECT_EQ(scene.Find("PurchaseDialog"), nullptr) << c.button;
    }
    // Three cases, three answers: a dialog that answered both on the tap and on closing would push
    // the count higher.
    EXPECT_EQ(answers, 3);
}

TEST_F(DesktopPurchaseDialog, EscapeCancels) {
    Buy();
    std::vector<engine::UiDrawItem> scratch;
    // Calls the window-closing function directly, with no key event. It must find the dialog as
    // the topmost window and close it as a cancel.
    ASSERT_TRUE(platform::CloseTopmostWindow(scene, scratch));
    EXPECT_EQ(outcome, PurchaseOutcome::Cancelled);
}

TEST_F(DesktopPurchaseDialog, ASecondPurchaseWhileOneIsOpenFailsAndTheFirstStays) {
    Buy();
    std::optional<PurchaseOutcome> second;
    purchases.Buy("30 Diamonds Pack", [&](PurchaseOutcome o) { second = o; });
    // Checked without a frame in between: the refusal has to arrive during the call to Buy.
    EXPECT_EQ(second, PurchaseOutcome::Failed);
    EXPECT_TRUE(purchases.dialogOpen());
    EXPECT_FALSE(outcome.has_value());
    driver.TapButton("PurchaseDialog/Panel/Buy");
    EXPECT_EQ(outcome, PurchaseOutcome::Bought);
    EXPECT_EQ(answers, 1);
}

TEST(DesktopPurchases, WithoutAStartedServiceOrASceneNothingIsBought) {
    engine::Scene scene;
    platform::DesktopPurchases purchases;
    std::vector<PurchaseOutcome> seen;
    // The two halves miss one condition each: first a scene without Initialize, then Initialize
    // without a scene. Both must answer Failed at once, not leave the caller waiting.
    purchases.AttachScene(&scene);
    purchases.Buy("30 Diamonds Pack", [&](PurchaseOutcome o) { seen.push_back(o); });
    purchases.Initialize();
    purchases.AttachScene(nullptr);
    purchases.Buy("30 Diamonds Pack", [&](PurchaseOutcome o) { seen.push_back(o); });
    EXPECT_EQ(seen,
              (std::vector<PurchaseOutcome>{PurchaseOutcome::Failed, PurchaseOutcome::Failed}));
    EXPECT_EQ(scene.Find("PurchaseDialog"), nullptr);
}

TEST(DesktopPurchases, ASceneThatGoesCancelsItsOpenDialog) {
    engine::Scene scene;
    platform::DesktopPurchases purchases;
    purchases.Initialize();
    purchases.AttachScene(&scene);
    std::optional<PurchaseOutcome> seen;
    purchases.Buy("30 Diamonds Pack", [&](PurchaseOutcome o) { seen = o; });
    // No driver runs frames in this test, so the cancel must be delivered within AttachScene
    // itself.
    purchases.AttachScene(nullptr);
    EXPECT_EQ(seen, PurchaseOutcome::Cancelled);
    EXPECT_FALSE(purchases.dialogOpen());
}

}  // namespace
