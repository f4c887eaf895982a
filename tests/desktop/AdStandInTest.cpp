// The desktop stand-ins for the ad networks: every outcome a real network has is reachable.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

#include "platform/desktop/AdStandIn.h"
#include "platform/desktop/AdStandInOverlay.h"

namespace {

using platform::AdOutcome;
using platform::AdStage;
using platform::AdStandInSettings;
using platform::AppEvent;
using platform::StandInAdNetwork;

/// A network over its own stage whose chance draws the test decides (0.5 when none is queued).
struct Rig {
    // The draw lambda keeps a pointer to this Rig, so a Rig must stay where it was built; copying
    // is ruled out by the unique_ptr, and a move would leave the lambda reading the old object's
    // queue. The stage is shared because the network starts videos on it while the tests, and the
    // overlay, watch and close the same one.
    explicit Rig(AdStandInSettings settings = {}) {
        stage = std::make_shared<AdStage>(settings.videoSeconds);
        network = std::make_unique<StandInAdNetwork>("wrapper", stage, settings, [this] {
            if (draws.empty()) {
                return 0.5f;
            }
            float next = draws.front();
            draws.pop_front();
            return next;
        });
    }
    /// Shows a video and records how it ends.
    void Show() {
        // The outcome changes only when the callback runs, so an empty optional means the video's
        // end has not been reported yet. It is not cleared here, and a second Show still holds the
        // first result until its own arrives.
        network->ShowRewarded("rewarded", [this](AdOutcome o) { outcome = o; });
    }
    // Splits the time evenly and moves the network before the stage in each step: Tick(5.05f, 10)
    // makes ten steps of 0.505 seconds.
    void Tick(float seconds, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            network->Tick(seconds / float(steps));
            stage->Tick(seconds / float(steps));
        }
    }
    std::shared_ptr<AdStage> stage;
    std::unique_ptr<StandInAdNetwork> network;
    std::deque<float> draws;
    std::optional<AdOutcome> outcome;
};

// Four floats in a row are easy to swap: the order is video length, load delay, fill rate, fail
// rate.
AdStandInSettings Settings(float video, float delay, float fill, float fail) {
    AdStandInSettings s;
    s.videoSeconds = video;
    s.loadDelaySeconds = delay;
    s.fillRate = fill;
    s.failRate = fail;
    return s;
}

TEST(AdStandIn, ALoadTakesItsDelayThenHasAVideoThatPlaysItsCountDown) {
    // With a delay of 1.5 seconds, 1.4 is just too early, and the further 0.2 brings the total to
    // 1.6.
    Rig rig(Settings(5, 1.5f, 1, 0));
    rig.network->Initialize();
    EXPECT_FALSE(rig.network->IsRewardedReady());
    rig.Tick(1.4f);
    EXPECT_FALSE(rig.network->IsRewardedReady());
    rig.Tick(0.2f);
    ASSERT_TRUE(rig.network->IsRewardedReady());

    rig.Show();
    EXPECT_TRUE(rig.stage->showing());
    EXPECT_EQ(rig.stage->network(), "wrapper");
    rig.Tick(2);
    EXPECT_NEAR(rig.stage->secondsLeft(), 3, 1e-4);
    EXPECT_FALSE(rig.stage->finished());
    // Three seconds are left; the extra hundredth keeps float rounding from leaving a sliver on
    // the count-down.
    rig.Tick(3.01f);
    EXPECT_TRUE(rig.stage->finished());
    // The finished video waits for its close button.
    EXPECT_FALSE(rig.outcome);
    rig.stage->Close();
    EXPECT_EQ(rig.outcome, AdOutcome::Completed);
    EXPECT_FALSE(rig.stage->showing());
    // The next video is loading already.
    EXPECT_TRUE(rig.network->loading());
}

TEST(AdStandIn, ClosingBeforeTheEndSkips) {
    // With no load delay the video is ready as soon as Initialize returns, so it can be shown
    // without a tick. Closing at 4.9 of 5 seconds is still too early to complete.
    Rig rig(Settings(5, 0, 1, 0));
    rig.network->Initialize();
    rig.Show();
    rig.Tick(4.9f);
    rig.stage->Close();
    EXPECT_EQ(rig.outcome, AdOutcome::Skipped);
}

TEST(AdStandIn, AFillRateOfZeroNeverHasAVideoAndRetries) {
    Rig rig(Settings(5, 1, 0, 0));
    // Zero is the lowest draw there is, and even that must not count as a fill when the rate is
    // zero. A comparison that let an equal draw through would make a video here.
    rig.draws = {0.0f};
    rig.network->Initialize();
    rig.Tick(1.1f);
    EXPECT_FALSE(rig.network->IsRewardedReady());
    EXPECT_FALSE(rig.network->loading());
    // The failed load is tried again later; with nothing to fill it, still nothing.
    rig.Tick(StandInAdNetwork::RetrySeconds + 0.1f);
    // The retry has begun, but its one-second delay still has to pass, so the load can be seen
    // under way. The queue is empty by now, and the default draw of 0.5 finds no video either.
    EXPECT_TRUE(rig.network->loading());
    rig.Tick(1.1f);
    EXPECT_FALSE(rig.network->IsRewardedReady());
}

TEST(AdStandIn, ALoadFindsAVideoWithTheFillRateAsChance) {
    Rig rig(Settings(5, 0, 0.7f, 0));
    rig.draws = {0.75f};  // above the fill rate: no video this time
    rig.network->Initialize();
    EXPECT_FALSE(rig.network->IsRewardedReady());
    rig.draws = {0.65f};
    // The retry and its load, which has no delay, both fit into this one tick. The draw of 0.65 is
    // below 0.7, so this time there is a video.
    rig.Tick(StandInAdNetwork::RetrySeconds + 0.1f);
    EXPECT_TRUE(rig.network->IsRewardedReady());
}

TEST(AdStandIn, AFailingVideoIsToldAtTheNextTickNotInsideTheShow) {
    Rig rig(Settings(5, 0, 1, 0.3f));
    rig.network->Initialize();
    // Queued only after Initialize, because a load without delay takes its own draw in there and
    // could use up the 0.1 meant for the show.
    rig.draws = {0.1f};  // below the fail rate
    rig.Show();
    // The callback must not run inside ShowRewarded, so a caller can finish its own work before it
    // hears of the failure.
    EXPECT_FALSE(rig.outcome);
    EXPECT_FALSE(rig.stage->showing());
    rig.Tick(0.01f);
    EXPECT_EQ(rig.outcome, AdOutcome::Failed);
    // Showing with nothing ready fails the same way.
    rig.outcome.reset();
    rig.network->SetUnavailable(true);
    rig.Show();
    rig.Tick(0.01f);
    // The outcome was emptied after the first failure, so this value can only come from the second
    // show.
    EXPECT_EQ(rig.outcome, AdOutcome::Failed);
}

TEST(AdStandIn, HeadlessVideosEndByThemselvesWithTheDecidedOutcome) {
    Rig rig(Settings(5, 0, 1, 0));
    rig.stage->SetAutoOutcome(AdOutcome::Completed);
    rig.network->Initialize();
    // Decide overrides the standing automatic outcome, but only for the next video to be shown.
    rig.stage->Decide(AdOutcome::Skipped);
    rig.Show();
    // Nobody presses close here: nine steps reach 4.545 seconds, and the tenth passes the 5-second
    // end, where the stage reports by itself.
    rig.Tick(5.05f, 10);
    EXPECT_EQ(rig.outcome, AdOutcome::Skipped);
    // The decision held for one video; the next one completes.
    rig.Show();
    rig.Tick(5.05f, 10);
    EXPECT_EQ(rig.outcome, AdOutcome::Completed);
}

TEST(AdStandIn, UnavailableUntilToldOtherwise) {
    Rig rig(Settings(5, 0, 1, 0));
    rig.network->Initialize();
    rig.network->SetUnavailable(true);
    // Asking for a load outright must not get round the switch, and neither may the retries that
    // fall within the two periods below.
    rig.network->LoadRewarded();
    rig.Tick(StandInAdNetwork::RetrySeconds * 2);
    EXPECT_FALSE(rig.network->IsRewardedReady());
    rig.network->SetUnavailable(false);
    // No tick lies in between: with no load delay, a video must be there as soon as the switch is
    // turned back.
    EXPECT_TRUE(rig.network->IsRewardedReady());
}

TEST(AdStandIn, TheOverlayTakesThePointerAndItsCloseButtonEndsTheVideo) {
    Rig rig(Settings(5, 0, 1, 0));
    rig.network->Initialize();
    platform::AdStandInOverlay overlay(rig.stage);
    std::vector<AppEvent> idle{{AppEvent::Kind::PointerDown, 100, 100}};
    overlay.Filter(idle);
    EXPECT_EQ(idle.size(), 1u) << "no video: the game gets its press";

    rig.Show();
    float x = 0, y = 0, radius = 0;
    // The overlay itself says where its button is, so the press further down hits it even if the
    // layout changes.
    overlay.CloseButton(720, x, y, radius);
    std::vector<AppEvent> events{{AppEvent::Kind::PointerDown, 100, 600},
                                 {AppEvent::Kind::PointerUp, 100, 600},
                                 {AppEvent::Kind::FocusLost}};
    // While a video shows, a press beside the button is swallowed together with its release, but
    // losing focus still has to reach the game.
    overlay.Filter(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, AppEvent::Kind::FocusLost);
    EXPECT_TRUE(rig.stage->showing());

    // The press alone closes the video, without waiting for a release. No time has passed since
    // the show, so it counts as skipped.
    events = {{AppEvent::Kind::PointerDown, x, y}};
    overlay.Filter(events);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(rig.outcome, AdOutcome::Skipped);
}

TEST(AdStandInSettings, ReadsTheBuildSettingsAndKeepsDefaultsForBadValues) {
    std::string problems;
    // One bad value must not spoil its neighbours: the two good numbers are taken, 1.5 comes out
    // as 1, the text comes out as 0, and both bad keys are named in the problems.
    AdStandInSettings s = AdStandInSettings::FromJson(
        R"({"adStandIn": {"videoSeconds": 8, "loadDelaySeconds": 0.5, "fillRate": 1.5,
            "failRate": "often"}})",
        &problems);
    EXPECT_FLOAT_EQ(s.videoSeconds, 8);
    EXPECT_FLOAT_EQ(s.loadDelaySeconds, 0.5f);
    EXPECT_FLOAT_EQ(s.fillRate, 1);
    EXPECT_FLOAT_EQ(s.failRate, 0);
    EXPECT_NE(problems.find("fillRate"), std::string::npos);
    EXPECT_NE(problems.find("failRate"), std::string::npos);

    problems.clear();
    // A missing section is normal and reports nothing, whereas text that is not JSON is reported;
    // both leave the default of 5 seconds.
    s = AdStandInSettings::FromJson("{}", &problems);
    EXPECT_FLOAT_EQ(s.videoSeconds, 5);
    EXPECT_TRUE(problems.empty());
    s = AdStandInSettings::FromJson("not json", &problems);
    EXPECT_FLOAT_EQ(s.videoSeconds, 5);
    EXPECT_FALSE(problems.empty());
}

}  // namespace
