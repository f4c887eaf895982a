#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/BigNumber.h"
#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Time.h"
#include "support/MainSceneWorld.h"
#include "support/OffscreenTarget.h"
#include "support/ReachableBoard.h"
#include "ui/CanvasManager.h"

namespace {

using World = testing_support::MainSceneWorld;

/// Something a player does (or the game does) at a frame of the run.
struct Happening {
    int frame;
    std::function<void(World&)> act;
};

struct StillLayerCase {
    const char* name;
    std::vector<Happening> happenings;
    /// The target, in pixels: a phone's, or a window of another shape with margins beside the
    /// game.
    int width = 720, height = 1280;
};

void PrintTo(const StillLayerCase& c, std::ostream* out) {
    *out << c.name;
}

void Tap(World& world, const char* path) {
    world.driver->TapButton(path);
}

constexpr int Frames = 200;

class RunnersOverStillLayer : public ::testing::TestWithParam<StillLayerCase> {};

/// The full board with ten dogs running round the track with their trails, lap pays rising
/// and fading and bursts at the finish, drawn at 720 × 1280 by a renderer that takes what
/// stands still from its layer and draws each frame only where it changed over the last one,
/// and by one that draws every frame whole: frame by frame the pictures are the same, while
/// the board's blocks, cards and dogs come from the layer and most of the HUD is not drawn
/// again. Windows opening and closing and the HUD's counters jumping change the picture
/// between the two.
TEST_P(RunnersOverStillLayer, FramesMatchTheWholeDrawing) {
    testing_support::OffscreenTarget screen(GetParam().width, GetParam().height);
    std::string error;
    ASSERT_TRUE(screen.Open(error)) << error;
    engine::Time::Reset();
    World world;
    testing_support::SeedFullBoard(true);
    world.Start();
    ASSERT_EQ(testing_support::BoardProblem(*world.scene, testing_support::ReachableBlocks), "");
    world.driver->Frames(120);

    platform::FribidiTextShaper shaper;
    platform::SdlRenderer layered(screen.Renderer(), &shaper);
    platform::SdlRenderer whole(screen.Renderer(), &shaper);
    whole.SetStillLayer(false);
    int fromLayer = 0, inParts = 0, trails = 0;
    const std::int64_t screenPixels = std::int64_t(screen.width) * screen.height;
    for (int frame = 0; frame < Frames; ++frame) {
        for (const Happening& happening : GetParam().happenings) {
            if (happening.frame == frame) {
                happening.act(world);
            }
        }
        world.driver->Frames(1);
        layered.Draw(*world.scene);
        const std::vector<std::uint32_t> picture = screen.ReadPixels();
        whole.Draw(*world.scene);
        ASSERT_EQ(picture, screen.ReadPixels()) << "frame " << frame;
        fromLayer = std::max(fromLayer, layered.LastStats().fromStillLayer);
        trails = std::max(trails, layered.LastStats().trails);
        inParts += layered.LastStats().redrawnPixels < screenPixels / 2;
    }
    EXPECT_GT(trails, 5);
    // The park, the track, the fifteen blocks with their cards and dogs, and the HUD's frames.
    EXPECT_GT(fromLayer, 120);
    // Most frames drew less than half of the picture anew.
    EXPECT_GT(inParts, Frames / 2);
}

const StillLayerCase Cases[] = {
    {"RunnersPassUnderTheHud", {}},
    {"ShopOpensAndCloses",
     {{70, [](World& world) { Tap(world, "Canvas/ShopBtn"); }},
      {110, [](World& world) { Tap(world, "Canvas/Store/Panel/Close"); }}}},
    {"CoinsJump",
     {{70, [](World& world) { world.Find<CanvasManager>().UpdateCoin("+", BigNumber(7.5, 4)); }}}},
    {"MoreMenuOpensOverTheTrack",
     {{70, [](World& world) { Tap(world, "Canvas/MoreBtn"); }},
      {110, [](World& world) { world.scene->Find("Canvas/MoreLayer")->SetActive(false); }}}},
    {"ShopInALandscapeWindow",
     {{70, [](World& world) { Tap(world, "Canvas/ShopBtn"); }},
      {110, [](World& world) { Tap(world, "Canvas/Store/Panel/Close"); }}},
     1280,
     720},
};

INSTANTIATE_TEST_SUITE_P(Frames, RunnersOverStillLayer, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
