#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Time.h"
#include "support/MainSceneWorld.h"
#include "support/OffscreenTarget.h"
#include "support/ReachableBoard.h"

namespace {

/// The full board with ten dogs running round the track with their trails, drawn at
/// 720 × 1280 by a renderer that takes what stands still from its layer and by one that draws
/// every frame whole: frame by frame the pictures are the same, while the board's blocks, cards
/// and dogs, which the runners pass beside and over, come from the layer.
TEST(RunnersOverStillLayer, FramesMatchTheWholeDrawingWhileTheBoardStandsStill) {
    testing_support::OffscreenTarget screen;
    std::string error;
    ASSERT_TRUE(screen.Open(error)) << error;
    engine::Time::Reset();
    testing_support::MainSceneWorld world;
    testing_support::SeedFullBoard(true);
    world.Start();
    ASSERT_EQ(testing_support::BoardProblem(*world.scene, testing_support::ReachableBlocks), "");
    world.driver->Frames(120);

    platform::FribidiTextShaper shaper;
    platform::SdlRenderer layered(screen.Renderer(), &shaper);
    platform::SdlRenderer whole(screen.Renderer(), &shaper);
    whole.SetStillLayer(false);
    int fromLayer = 0;
    for (int frame = 0; frame < 240; ++frame) {
        world.driver->Frames(1);
        layered.Draw(*world.scene);
        const std::vector<std::uint32_t> picture = screen.ReadPixels();
        whole.Draw(*world.scene);
        ASSERT_EQ(picture, screen.ReadPixels()) << "frame " << frame;
        fromLayer = std::max(fromLayer, layered.LastStats().fromStillLayer);
    }
    EXPECT_GT(layered.LastStats().trails, 5);
    // The park, the track, the fifteen blocks with their cards and dogs, and the HUD's frames.
    EXPECT_GT(fromLayer, 120);
}

}  // namespace
