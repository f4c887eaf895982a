// The lucky wheel as the desktop draws it, in English and in German: the window with its
// sectors, pointer and buttons; the timer after an ad spin; the wheel mid-turn; the prize.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/desktop/FribidiTextShaper.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "support/OffscreenTarget.h"
#include "wheel/DialWorld.h"

namespace {

using testing_support::OffscreenTarget;

class DialLook : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(screen.Open(error)) << error;
        engine::Time::Reset();
        ConfigFileMgr::SetDeviceLanguage(GetParam());
        world.Open();
        DataManager::diamond = BigNumber(12, 1);
        renderer = std::make_unique<platform::SdlRenderer>(screen.Renderer(), &shaper);
    }
    void TearDown() override { renderer.reset(); }

    /// Draws the frame, keeps its pixels and writes them to LAPDOGS_LOOK_DIR (or the test's
    /// folder) as Dial<name>-<language>.png.
    void Keep(const std::string& name) {
        renderer->Draw(*world.scene);
        pixels = screen.ReadPixels();
        const std::string path =
            testing_support::LookPicturePath(world.folder.Path(), "Dial" + name + "-" + GetParam());
        EXPECT_TRUE(testing_support::WritePng(pixels, OffscreenTarget::Width,
                                              OffscreenTarget::Height, path))
            << path;
    }
    /// How many different colours a screen rectangle holds (a drawn face has many).
    int Colours(const engine::Rect& r) const {
        return testing_support::DistinctColours(pixels, OffscreenTarget::Width,
                                                OffscreenTarget::Height, r);
    }
    engine::Rect RectOf(const std::string& path) {
        engine::GameObject* object = world.scene->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->transform().rectTransform()->ScreenRect() : engine::Rect{};
    }
    /// Every part of the window is drawn with its own picture or text.
    void ExpectDrawn(const std::vector<std::string>& parts) {
        for (const std::string& part : parts) {
            EXPECT_GT(Colours(RectOf("Canvas/DialView/Panel/" + part)), 4) << part;
        }
    }

    wheel_test::DialWorld world;
    platform::FribidiTextShaper shaper;
    OffscreenTarget screen;
    std::unique_ptr<platform::SdlRenderer> renderer;
    std::vector<std::uint32_t> pixels;
};

TEST_P(DialLook, TheWheelItsTimerTheTurnAndThePrize) {
    Keep("Hud");
    EXPECT_GT(Colours(RectOf("Canvas/Spin")), 10);
    world.OpenWheel();
    Keep("Open");
    ExpectDrawn({"Title", "Wheel", "Hand", "AdsBtn", "AdsCount", "BuyBtn", "Close"});
    EXPECT_GT(Colours(RectOf("Canvas/DialView/Panel/Wheel")), 60);

    world.AdSpin(3);
    world.driver->WaitSeconds(0.8);
    Keep("Turning");
    ExpectDrawn({"NextFreeTime"});
    world.FinishTurn(false);
    Keep("Prize");
    EXPECT_GT(Colours(RectOf("Canvas/CongratulationView/Panel")), 10);
    world.Dismiss();
    for (int spin = 0; spin < 2; ++spin) {
        world.AdSpin(spin);
        world.FinishTurn();
    }
    Keep("NoAdSpins");
    ExpectDrawn({"BuyBtn", "NextFreeTime"});
    world.Tap("Canvas/DialView/Panel/Close");
    world.driver->Frames(10);
    Keep("Banner");
}

INSTANTIATE_TEST_SUITE_P(Languages, DialLook, ::testing::Values("en", "de"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
