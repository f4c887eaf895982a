/*
 * Checks what a host frame does with its length, using a scene, an ad video and a virtual clock.
 * The scene and the video advance by game time, which is capped, while the clock advances by the
 * full frame, and drawing comes last. The watcher component and the draw callback write to one
 * log, so their order can be compared. The last test runs frames through the headless driver,
 * where waiting and returning from the background must follow the same rules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AdStandIns.h"
#include "app/HostFrame.h"
#include "platform/desktop/AdStandIn.h"
#include "platform/engine/Component.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/VirtualClock.h"

namespace {

using platform::AdOutcome;

/// Writes down what a frame did, in the order it happened.
struct FrameLog : engine::Component {
    // Borrowed from the test and used without a null check, so it must be set before the first
    // Update.
    std::vector<std::string>* log = nullptr;
    void Update(float dt) override { log->push_back("update " + std::to_string(dt)); }
};

/// The ad stand-ins of a host, with a video of `videoSeconds` on screen.
struct PlayingVideo {
    explicit PlayingVideo(float videoSeconds) {
        platform::AdStandInSettings settings;
        settings.videoSeconds = videoSeconds;
        settings.loadDelaySeconds = 0;
        ads.stage = std::make_shared<platform::AdStage>(videoSeconds);
        auto never = [] { return 0.5f; };
        wrapper =
            std::make_unique<platform::StandInAdNetwork>("wrapper", ads.stage, settings, never);
        network =
            std::make_unique<platform::StandInAdNetwork>("vidora", ads.stage, settings, never);
        ads.wrapper = wrapper.get();
        ads.network = network.get();
        // The callback keeps `this`, so the object must stay where it was built while the video
        // plays.
        ads.stage->Play("wrapper", "rewarded", [this](AdOutcome o) { outcome = o; });
    }
    // `ads` holds plain pointers to these two. Declared before it, they are destroyed after it.
    std::unique_ptr<platform::StandInAdNetwork> wrapper, network;
    AdStandIns ads;
    // Empty while the video runs, so a test can tell a playing video from an ended one.
    std::optional<AdOutcome> outcome;
};

struct FrameCase {
    const char* name;
    float frameSeconds;
    /// What the game and the video live through: the frame, capped as the scene caps it.
    float gameSeconds;
};

class HostFrameLength : public testing::TestWithParam<FrameCase> {};

TEST_P(HostFrameLength, StepsTheSceneMovesTheVideoByGameTimeAndTheClockByTheFrameThenDraws) {
    const FrameCase& c = GetParam();
    engine::Scene scene;
    std::vector<std::string> log;
    scene.CreateObject("Watcher").AddComponent<FrameLog>().log = &log;
    // Ten seconds outlast the three played here, so the video cannot end during the measurement.
    PlayingVideo video(10);
    platform::VirtualClock clock(1000);
    HostFrame frame(scene, &video.ads, &clock);
    frame.SetDraw([&] { log.push_back("draw"); });

    frame.Run(1.0f / 60.0f);  // the watcher's Start
    // Read after the starting frame, which therefore does not count toward the video's progress.
    const float leftBefore = video.ads.stage->secondsLeft();
    // Three seconds of wall-clock time in frames of the case's length.
    const int frames = int(std::lround(3 / c.frameSeconds));
    for (int i = 0; i < frames; ++i) {
        // Keeps the last frame alone in the log, so a second update or draw within one frame would
        // fail the comparison.
        log.clear();
        frame.Run(c.frameSeconds);
    }

    EXPECT_EQ(log, (std::vector<std::string>{"update " + std::to_string(c.gameSeconds), "draw"}))
        << "a frame steps the scene, then draws";
    EXPECT_NEAR(leftBefore - video.ads.stage->secondsLeft(), frames * c.gameSeconds, 1e-3);
    // With stalls the clock still gets 6 × 0.5 seconds, although the game got less. The starting
    // sixtieth does not show in whole seconds.
    EXPECT_EQ(clock.UtcSeconds(), 1003);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, HostFrameLength,
    testing::Values(FrameCase{"OneSixtieth", 1.0f / 60.0f, 1.0f / 60.0f},
                    FrameCase{"AStallLongerThanTheCap", 0.5f, engine::Time::maximumDeltaTime}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(HostFrame, TheHeadlessDriversFramesAreTheHostFrame) {
    engine::Scene scene;
    PlayingVideo video(0.75f);
    video.ads.stage->SetAutoOutcome(AdOutcome::Completed);
    platform::VirtualClock clock(1000);
    int drawn = 0;
    HostFrame frame(scene, &video.ads, &clock);
    frame.SetDraw([&] { ++drawn; });
    platform::HeadlessDriver driver(scene, &clock, frame);

    // 30 frames, which leave 0.25 of the video's 0.75 seconds; the next wait runs past its end.
    driver.WaitSeconds(0.5);
    EXPECT_EQ(drawn, 30);
    EXPECT_FALSE(video.outcome) << "two thirds of the video have played";
    driver.WaitSeconds(0.5);
    EXPECT_EQ(video.outcome, AdOutcome::Completed) << "the video ends on the game's time";
    EXPECT_EQ(clock.UtcSeconds(), 1001);

    // The minute away passes on the clock without frames of its own: 30 + 30 + 1 draws, and 1001 +
    // 60 seconds.
    driver.Background(60);
    EXPECT_EQ(drawn, 61) << "coming back from the background is one frame";
    EXPECT_EQ(clock.UtcSeconds(), 1061);
}

}  // namespace
