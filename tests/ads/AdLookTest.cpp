// The balloon's page, the loading pause and the stand-in video as the desktop draws them.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "ads/AdWorld.h"
#include "platform/desktop/AdStandInOverlay.h"
#include "platform/desktop/FribidiTextShaper.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "support/OffscreenTarget.h"

namespace {

using testing_support::OffscreenTarget;

// Draws the real main scene into an offscreen target and judges the picture by how many colours a
// rectangle holds. Each test draws, calls Keep to read the pixels back, and only then calls
// Colours, which looks at the last kept frame and not at the live target.
class AdLook : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A failure here ends SetUp and gtest skips the test body, so no test reaches the renderer
        // that was never made.
        ASSERT_TRUE(screen.Open(error)) << error;
        engine::Time::Reset();
        // The saved values go in before Begin, which starts the scene that reads the player's
        // state.
        world.store->SetInt("GetMaxBuildLv", 9);
        world.store->SetString("Diamond", "12");
        world.Begin();
        renderer = std::make_unique<platform::SdlRenderer>(screen.Renderer(), &shaper);
    }
    // Releases the renderer while the screen and the shaper it points to still exist.
    void TearDown() override { renderer.reset(); }

    /// Keeps the frame's pixels and writes them to LAPDOGS_LOOK_DIR (or the test's folder).
    void Keep(const std::string& name) {
        pixels = screen.ReadPixels();
        const std::string path = testing_support::LookPicturePath(world.folder.Path(), name);
        EXPECT_TRUE(testing_support::WritePng(pixels, OffscreenTarget::Width,
                                              OffscreenTarget::Height, path))
            << path;
    }
    /// How many different colours a screen rectangle holds (a drawn face has many).
    int Colours(const engine::Rect& r) const {
        return testing_support::DistinctColours(pixels, OffscreenTarget::Width,
                                                OffscreenTarget::Height, r);
    }
    // A missing object is recorded as a failure with its path and yields an empty rectangle, so
    // the test carries on instead of dereferencing null. The object found must have a
    // RectTransform.
    engine::Rect RectOf(const std::string& path) {
        engine::GameObject* object = world.scene->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->transform().rectTransform()->ScreenRect() : engine::Rect{};
    }

    ads_test::AdWorld world;
    platform::FribidiTextShaper shaper;
    OffscreenTarget screen;
    std::unique_ptr<platform::SdlRenderer> renderer;
    std::vector<std::uint32_t> pixels;
};

TEST_F(AdLook, TheBalloonPageShowsEachOfferWithItsButtons) {
    world.WaitForBalloon();
    world.TapBalloon();
    ASSERT_TRUE(world.Page());
    const char* names[] = {"BalloonPageBoxes", "BalloonPageIncome"};
    // The offer's value also indexes names, so gift boxes must stay 0 and the income boost 1.
    // SetData swaps the offer on the page already open, so one balloon serves both pictures.
    for (int type : {CommonAdWindowView::GiftBoxes, CommonAdWindowView::IncomeBoost}) {
        world.PageView().SetData(type);
        world.driver->Frames(2);
        renderer->Draw(*world.scene);
        Keep(names[type]);
        for (const char* part : {"BuyBtn", "AdBtn", "Close"}) {
            // A flat, undrawn rectangle would hold a single colour, so more than six means the
            // button's face was really painted.
            EXPECT_GT(Colours(RectOf(std::string("Canvas/CommonAdWindow/Panel/") + part)), 6)
                << names[type] << " " << part;
        }
        const std::string offer = type == 0 ? "Boxes" : "Income";
        EXPECT_GT(Colours(RectOf("Canvas/CommonAdWindow/Panel/" + offer)), 20) << offer;
    }
}

TEST_F(AdLook, TheLoadingPauseDimsTheScreenWithItsCaption) {
    // With no video ready, the request goes to the loading pause instead of a video, and two
    // frames later the pause is still up.
    world.ads->ready = false;
    world.canvas->ShowRewardAd();
    world.driver->Frames(2);
    renderer->Draw(*world.scene);
    Keep("LoadingPause");
    EXPECT_GT(Colours(RectOf("Canvas/Loading/Text")), 3);
}

TEST_F(AdLook, TheStandInVideoCoversTheGameWithItsCountDownAndCloseButton) {
    auto stage = std::make_shared<platform::AdStage>(5);
    platform::AdStandInOverlay overlay(stage);
    stage->Play("wrapper", "rewarded", [](platform::AdOutcome) {});
    // Leaves 2.8 of the five seconds to run, so the first picture shows the countdown under way.
    stage->Tick(2.2f);
    // The scene is drawn first and the overlay over it; the other way round the game would cover
    // the video.
    renderer->Draw(*world.scene);
    overlay.Draw(renderer->canvas(), renderer->text(), renderer->Fit());
    Keep("StandInVideo");
    // The banner that names it a stand-in, the picture and the close button are all drawn.
    EXPECT_GT(Colours({0, 0, 720, 120}), 3);
    EXPECT_GT(Colours({40, 300, 640, 600}), 20);
    float x = 0, y = 0, r = 0;
    // CloseButton returns the centre and radius through its last three arguments, and the check
    // takes the enclosing square: centre (100, 50) with radius 20 gives a 40 by 40 rectangle
    // starting at (80, 30).
    overlay.CloseButton(720, x, y, r);
    EXPECT_GT(Colours({x - r, y - r, 2 * r, 2 * r}), 2);

    // Brings the total to 5.2 seconds, past the video's five, so the second picture shows the
    // finished state.
    stage->Tick(3);
    renderer->Draw(*world.scene);
    overlay.Draw(renderer->canvas(), renderer->text(), renderer->Fit());
    Keep("StandInVideoFinished");
}

}  // namespace
