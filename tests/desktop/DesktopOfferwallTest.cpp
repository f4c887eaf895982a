/*
 * Drives the desktop offerwall page the way a player does, by tapping its buttons in a scene
 * through HeadlessDriver, and reads the results back through callbacks, the settings store and the
 * scene's objects. The page needs both an attached scene and a connection before it shows, which
 * the fixture's SetUp provides and one test leaves out. The later tests look at layout and
 * wording, and the last one renders the page and examines its pixels.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/HostFrame.h"
#include "core/ConfigFileMgr.h"
#include "platform/desktop/DesktopOfferwall.h"
#include "platform/desktop/DirectoryAssets.h"
#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/MemorySettingsStore.h"
#include "platform/services/Services.h"
#include "support/OffscreenTarget.h"
#include "support/RecordWorld.h"

namespace {

/// The stand-in over an empty scene, connected.
class DesktopOffers : public ::testing::Test {
protected:
    void SetUp() override {
        offerwall.AttachScene(&scene);
        offerwall.Connect();
    }
    // Detaches while the scene is still alive; the members are destroyed only after TearDown.
    void TearDown() override { offerwall.AttachScene(nullptr); }

    // Returns an empty optional if the callback has not run by the time QueryBalance returns. The
    // callback writes to a local by reference, so it relies on being answered within the call.
    std::optional<std::pair<std::string, int>> Balance() {
        std::optional<std::pair<std::string, int>> answer;
        offerwall.QueryBalance([&](std::string c, int a) { answer = {c, a}; });
        return answer;
    }

    engine::Scene scene;
    platform::HeadlessDriver driver{scene, nullptr, HostFrame(scene, nullptr, nullptr)};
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
    // Offer 1 pays 15 and offer 2 pays 25. Had the second tap on offer 1 counted, the balance
    // would be 55.
    EXPECT_EQ(Balance(), (std::pair<std::string, int>{"Diamond", 15 + 25}));
    EXPECT_EQ(store.GetInt("DesktopOfferwall.balance"), 40) << "kept apart from the game's keys";
    driver.TapButton("OfferwallPage/Panel/Close");
    driver.Frames(1);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(scene.Find("OfferwallPage"), nullptr);
}

TEST_F(DesktopOffers, SpendingTakesNoMoreThanTheBalance) {
    // Writes the balance straight into the store after connecting, so the offerwall must read it
    // from there when asked to spend.
    store.SetInt("DesktopOfferwall.balance", 12);
    // Two layers: the outer optional tells whether the callback ran, the inner one holds the
    // currency on success and is empty on refusal.
    std::optional<std::optional<std::string>> spent;
    offerwall.SpendBalance(13, [&](std::optional<std::string> c) { spent = c; });
    ASSERT_TRUE(spent);
    EXPECT_FALSE(*spent);
    // Spending exactly 12 succeeds after 13 was refused, which shows that the refusal took nothing
    // from the balance.
    offerwall.SpendBalance(12, [&](std::optional<std::string> c) { spent = c; });
    EXPECT_EQ(*spent, "Diamond");
    EXPECT_EQ(Balance()->second, 0);
}

TEST(DesktopOfferwall, NotConnectedItAnswersNothingAndShowsNothing) {
    engine::Scene scene;
    platform::MemorySettingsStore store;
    platform::DesktopOfferwall offerwall(store);
    // The scene is attached but Connect is not called, so the missing connection alone must keep
    // the page away.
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

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one from 0
// to 10 and one starting at 10 give 10 < 10, which is false.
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
            EXPECT_FALSE(Overlap(label->transform().rectTransform()->ScreenRect(), button)) << text;
        }
    }
}

}  // namespace

namespace {

// Gives a readable text instead of following a null pointer when the object or its label is
// absent, so a failed comparison names the path.
std::string TextOf(engine::Scene& scene, const std::string& path) {
    engine::GameObject* object = scene.Find(path);
    engine::Label* label = object ? object->GetComponent<engine::Label>() : nullptr;
    return label ? label->text() : "(no label at " + path + ")";
}

// Given the game's German texts, the page speaks German, stays marked as a test page, and its
// words are drawn where they belong (the picture is kept in LAPDOGS_LOOK_DIR to look at).
TEST(DesktopOfferwallLook, InGermanThePageReadsGermanAndStaysATestPage) {
    // Services and ConfigFileMgr hold state shared by the whole process. Resetting them here
    // clears what earlier tests left, and the resets at the end keep the German setup from later
    // ones.
    platform::Services::Reset();
    platform::Services::Set<platform::ILog>(std::make_unique<testing_support::CapturingLog>());
    platform::Services::Set<platform::IAssets>(
        std::make_unique<platform::DirectoryAssets>(LAPDOGS_ASSETS_DIR));
    ConfigFileMgr::Reset();
    ConfigFileMgr::SetDeviceLanguage("de");

    testing_support::OffscreenTarget screen;
    std::string error;
    ASSERT_TRUE(screen.Open(error)) << error;
    engine::Scene scene;
    platform::HeadlessDriver driver{scene, nullptr, HostFrame(scene, nullptr, nullptr)};
    platform::MemorySettingsStore store;
    platform::DesktopOfferwall offerwall{store};
    // Set before Show, so that the texts are in place when the page is opened.
    offerwall.SetTexts([](std::string_view key) { return ConfigFileMgr::GetContentByKey(key); });
    offerwall.AttachScene(&scene);
    offerwall.Connect();
    offerwall.Show("Offerwall", [] {});
    driver.Frames(1);
    // Completes only offer 0, so that both button labels can be checked below: "Erledigt" on the
    // finished offer and "Erledigen" on one still open.
    driver.TapButton("OfferwallPage/Panel/Offer0/Complete");

    const std::string panel = "OfferwallPage/Panel/";
    EXPECT_EQ(TextOf(scene, panel + "TestStripe/Title"), "ANGEBOTE — TESTSEITE");
    EXPECT_NE(TextOf(scene, panel + "Note").find("Platzhalter"), std::string::npos);
    EXPECT_EQ(TextOf(scene, panel + "Offer1/Title"), "Stufe 10 in Puzzle Harbour erreichen");
    EXPECT_EQ(TextOf(scene, panel + "Offer1/Reward"), "+15 Diamanten");
    EXPECT_EQ(TextOf(scene, panel + "Offer0/Complete/Label"), "Erledigt");
    EXPECT_EQ(TextOf(scene, panel + "Offer2/Complete/Label"), "Erledigen");
    EXPECT_EQ(TextOf(scene, panel + "Close/Label"), "Schließen");

    // The renderer is given a pointer to the shaper, so the shaper is declared first and destroyed
    // last.
    platform::FribidiTextShaper shaper;
    platform::SdlRenderer renderer(screen.Renderer(), &shaper);
    renderer.Draw(scene);
    std::vector<std::uint32_t> pixels = screen.ReadPixels();
    testing_support::TempFolder folder;
    const std::string path = testing_support::LookPicturePath(folder.Path(), "OfferwallGerman");
    EXPECT_TRUE(testing_support::WritePng(pixels, screen.width, screen.height, path)) << path;
    for (const char* part : {"TestStripe/Title", "Note", "Offer0/Title", "Offer1/Reward",
                             "Offer2/Complete/Label", "Close/Label"}) {
        const engine::Rect r = scene.Find(panel + part)->transform().rectTransform()->ScreenRect();
        // An area of plain background has a single colour, while drawn text adds its own and the
        // blended shades at its edges. More than 3 colours therefore indicate words on the screen.
        EXPECT_GT(testing_support::DistinctColours(pixels, screen.width, screen.height, r), 3)
            << part << " is not drawn";
    }

    offerwall.AttachScene(nullptr);
    ConfigFileMgr::Reset();
    platform::Services::Reset();
}

}  // namespace
