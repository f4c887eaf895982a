// Runners on the track: lap income and lap time with and without boosts, calling back, restored
// runners, trails and the coin pop-up.
#include <gtest/gtest.h>

#include "core/GlobalKeyValue.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"
#include "units/BoardWorld.h"

using units_support::BoardWorld;

namespace {

// Sends runners round the track in simulated time and checks their pay, pace, counts and looks.
// LevelData holds a level's config numbers, from which the lap tests work out the pay and lap time
// they expect. A runner comes either from dragging a unit onto the start or from a block seeded
// with 1 as its second number, which restores it at the start of the world. Saved values such as
// boosts are written before the world starts, and DataManager's shared totals are read after it.
struct LevelData {
    double profitSec;
    int units;
    float circleTime;
};

// Reads the row named after the level, Build7 for level 7, so the expected values follow the
// config table when its numbers change.
LevelData DataOf(int level) {
    ConfigRow row = GlobalKeyValue::GetXmlDataByKey("BuildInfo", "Build" + std::to_string(level));
    return {GlobalKeyValue::GetDoubleDataByKey(row, "ProfitSec", 0),
            GlobalKeyValue::GetIntDataByKey(row, "Units", 1),
            GlobalKeyValue::GetFloatDataByKey(row, "CircleTime", 0)};
}

// A case holds only inputs. The expected pay and lap time are worked out in the test from the
// level's row and these two boosts.
struct LapCase {
    const char* name;
    int level;
    float incomeBuff;  // the equipped income multiplier
    bool speedBoost;   // the timed speed boost runs (speed multiplier 6 instead of 1.5)
};

class LapIncome : public ::testing::TestWithParam<LapCase> {};

TEST_P(LapIncome, PaysProfitTimesLapTimePerLapAndLapsTakeLapTimeOverSpeed) {
    const LapCase& c = GetParam();
    BoardWorld world;
    world.SeedBlocks({{c.level}, {0}, {0}, {0}, {0}, {0}});
    ManagerUserInfo::SetDataByKey("IncomeBuffNum", c.incomeBuff);
    if (c.speedBoost) {
        // 1000 is far above the 120 simulated seconds the lap loop may take, so the boost does not
        // run out between the measured laps.
        ManagerUserInfo::SetDataByKey("SpeedBuffTime", 1000.0f);
    }
    world.Start();
    world.Drag(0, "start");
    ASSERT_EQ(world.Runners().size(), 1u);
    Role& runner = *world.Runners()[0];
    LevelData data = DataOf(c.level);
    const float speed = c.speedBoost ? 6.0f : 1.5f;
    // Every lap time below is divided by this speed, so a boost that did not take effect stops the
    // test here and not as a puzzling lap time.
    ASSERT_FLOAT_EQ(DataManager::buffSpeed, speed);

    // Lap ends as the game sees them, over simulated time.
    std::vector<double> lapEnds;
    double coinsBefore = DataManager::coins.ToDouble();
    int seen = 0;
    // Ends at four laps or at 120 simulated seconds, whichever comes first; the size check after
    // the loop tells the two apart. Stepping one frame at a time keeps each recorded end within a
    // frame of the real one.
    while (lapEnds.size() < 4 && engine::Time::time < 120) {
        world.driver->Frames(1);
        if (runner.laps() != seen) {
            seen = runner.laps();
            lapEnds.push_back(engine::Time::time);
        }
    }
    ASSERT_EQ(lapEnds.size(), 4u);
    // Level 1, for example, has a lap time of 6: at speed 1.5 a lap takes 4 seconds, and at speed
    // 6 it takes 1.
    const double lapSeconds = data.circleTime / speed;
    // Starts at 1 because an interval needs two ends. The stretch from the drop to the first lap
    // end is left out, so four ends give three intervals.
    for (std::size_t i = 1; i < lapEnds.size(); ++i) {
        // A lap is seen at the physics step that crosses the finish: within a step or a frame.
        EXPECT_NEAR(lapEnds[i] - lapEnds[i - 1], lapSeconds, 0.04) << "lap " << i;
    }
    // Speed has no part in the pay: a boost brings laps sooner but does not make one worth more.
    // Level 1 earns 1 a second, so a lap pays 1 * 6 = 6 even when it takes 4 seconds.
    const double perLap =
        BigNumber(data.profitSec * data.circleTime * c.incomeBuff, data.units).ToDouble();
    EXPECT_NEAR(runner.coinsPaid().ToDouble(), 4 * perLap, 1e-6 * perLap);
    // The purse must grow by exactly what the runner paid, which rules out a lap counted twice or
    // income from elsewhere. The tolerance scales with the pay because high levels earn very large
    // amounts.
    EXPECT_NEAR(DataManager::coins.ToDouble() - coinsBefore, 4 * perLap, 1e-6 * perLap);
}

INSTANTIATE_TEST_SUITE_P(Boosts, LapIncome,
                         ::testing::Values(LapCase{"Plain", 7, 1, false},
                                           LapCase{"IncomeBuff", 7, 1.5f, false},
                                           LapCase{"SpeedBoost", 7, 1, true},
                                           LapCase{"Both", 12, 2, true},
                                           LapCase{"SlowestLevel", 40, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Runner, CallingBackDropsIncomeAtOnceAndTheCountWhenItIsBack) {
    BoardWorld world;
    world.SeedBlocks({{3}, {0}, {0}, {0}, {0}, {0}});
    world.Start();
    world.Drag(0, "start");
    world.driver->WaitSeconds(1.5);
    ASSERT_EQ(DataManager::roleNum, 1);
    ASSERT_NEAR(DataManager::incomeSec.ToDouble(), 4, 1e-9);

    // Calling back has two stages. The press alone takes the income off, saves the block as idle
    // and stops the runner's animator, while the runner count and its text wait until the runner
    // is home.
    world.Press(0);
    EXPECT_NEAR(DataManager::incomeSec.ToDouble(), 0, 1e-9);
    EXPECT_NEAR(ManagerUserInfo::GetBigNumberByKey("IncomeSecond").ToDouble(), 0, 1e-9);
    EXPECT_EQ(world.RecordOnDisk(0).BuildState, 0);
    EXPECT_EQ(DataManager::roleNum, 1);
    EXPECT_EQ(world.hud().pathContent->text(), "1 / 3");
    ASSERT_EQ(world.Runners().size(), 1u);
    EXPECT_FALSE(world.Runners()[0]->animator()->enabled());
    world.driver->Frames(2);
    // The tag is "Build" again, as on an idle unit, while the runner is still on its way; a unit
    // with a runner out is tagged "Object".
    EXPECT_EQ(world.UnitOn(0)->gameObject().tag(), "Build");
    // A second press while it walks back changes nothing more.
    world.Release(0);
    world.Press(0);
    // If the second press took the income off again, this would read -4.
    EXPECT_NEAR(DataManager::incomeSec.ToDouble(), 0, 1e-9);
    world.Release(0);

    world.driver->WaitSeconds(1);
    EXPECT_TRUE(world.Runners().empty());
    EXPECT_EQ(DataManager::roleNum, 0);
    EXPECT_EQ(world.hud().pathContent->text(), "0 / 3");
    EXPECT_FALSE(world.UnitOn(0)->hasRole);
    EXPECT_EQ(world.UnitOn(0)->transform().localPosition(), (engine::Vector3{0, 2.5f, 0}));
    auto* legs = world.UnitOn(0)->gameObject().GetComponentInChildren<engine::Animator>(true);
    EXPECT_EQ(legs->currentState(), "Idle");
}

TEST(Runner, RestoredRunnersStartSpreadAndLeaveTheIncomeAlone) {
    BoardWorld world;
    world.SeedBlocks({{2, 1}, {2, 1}, {2, 1}, {2, 1}, {0}, {0}});
    // The saved income already covers the four working units. If restoring a runner added its
    // income as a drop on the start does, the total would end above 8.
    ManagerUserInfo::SetBigNumberByKey("IncomeSecond", BigNumber(8, 1));
    world.Start();

    // Every working unit gets its runner, beyond the level's capacity of 3.
    std::vector<Role*> runners = world.Runners();
    ASSERT_EQ(runners.size(), 4u);
    EXPECT_EQ(DataManager::roleNum, 4);
    EXPECT_NEAR(DataManager::incomeSec.ToDouble(), 8, 1e-9);
    const float base = 5.8f / DataOf(2).circleTime;
    // Slots are filled by block number, and -1 marks one that no runner has filled, so two runners
    // sharing a unit would show up below.
    std::vector<float> speeds(4, -1);
    for (Role* r : runners) {
        EXPECT_TRUE(r->isStart);
        Build* unit = nullptr;
        for (int i = 0; i < 4; ++i) {
            // A runner is matched to its unit by the object the unit points to, so the test does
            // not depend on the order of the runner list.
            if (world.UnitOn(i)->role == &r->gameObject()) {
                unit = world.UnitOn(i);
            }
        }
        ASSERT_NE(unit, nullptr);
        speeds[std::size_t(unit->info.BlockId)] = r->animator()->speed;
    }
    for (int i = 0; i < 4; ++i) {
        // Each block adds 0.1 to the starting speed: block 0 runs at the base and block 3 at the
        // base plus 0.3.
        EXPECT_FLOAT_EQ(speeds[std::size_t(i)], base + 0.1f * float(i)) << "block " << i;
    }

    world.driver->WaitSeconds(1.1);
    for (Role* r : world.Runners()) {
        EXPECT_FALSE(r->isStart);
        EXPECT_FLOAT_EQ(r->animator()->speed, 1.5f * base);
    }
    // They left the start together and now stand apart along the track.
    std::vector<double> at;
    for (Role* r : world.Runners()) {
        at.push_back(r->trackTime());
    }
    std::sort(at.begin(), at.end());
    for (std::size_t i = 1; i < at.size(); ++i) {
        // A speed difference of 0.1 held for about a second puts neighbours about 0.1 apart. Once
        // all run at the same speed, the gap stays.
        EXPECT_NEAR(at[i] - at[i - 1], 0.1, 0.03);
    }
}

TEST(Runner, TrailsTakeTheColourOfTheLevel) {
    EXPECT_EQ(Role::TrailColorOf(6), (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(Role::TrailColorOf(10), (engine::Color{1, 0, 1, 1}));
    EXPECT_EQ(Role::TrailColorOf(7), (engine::Color{1, 0.9215686f, 0.0156863f, 1}));

    BoardWorld world;
    world.SeedBlocks({{6, 1}, {10, 1}, {0}, {0}, {0}, {0}});
    // Saved before the start, so the boost is already running when the two runners are restored.
    ManagerUserInfo::SetDataByKey("SpeedBuffTime", 1000.0f);
    world.Start();
    world.driver->WaitSeconds(1.2);
    for (Role* r : world.Runners()) {
        engine::GameObject* holder = r->gameObject().GetChild(0);
        ASSERT_TRUE(holder->activeSelf()) << "the speed boost shows the trail";
        auto* trail = holder->GetComponentInChildren<engine::Trail>(true);
        EXPECT_EQ(trail->Evaluate(0.5f).b, Role::TrailColorOf(r->level).b);
        EXPECT_EQ(trail->alphaKey(1).alpha, 0.8f);
    }
}

TEST(Runner, CoinPopUpRemovesItself) {
    BoardWorld world;
    world.SeedBlocks({{1}, {0}, {0}, {0}, {0}, {0}});
    world.Start();
    world.Drag(0, "start");
    Role& runner = *world.Runners()[0];
    engine::GameObject& coins = *world.hud().coinContant;
    // The container may have children of its own, so pop-ups are counted relative to this number.
    std::size_t own = coins.childCount();
    while (runner.laps() == 0 && engine::Time::time < 30) {
        world.driver->Frames(1);
    }
    ASSERT_EQ(coins.childCount(), own + 1);
    engine::GameObject* popUp = coins.GetChild(coins.childCount() - 1);
    EXPECT_EQ(popUp->name(), "coin");
    EXPECT_EQ(popUp->GetChild(0)->GetComponent<engine::Label>()->text(), "6");  // 1 a second × 6 s
    EXPECT_EQ(world.hud().destinationEffect->IsPlaying(), true);
    world.driver->WaitSeconds(1.2);
    EXPECT_EQ(coins.childCount(), own);
}

TEST(Runner, LapsEndingCloseTogetherShareOneCoinPopUpShowingTheirSum) {
    BoardWorld world;
    world.SeedBlocks({{1}, {0}, {0}, {0}, {0}, {0}});
    world.Start();
    world.Drag(0, "start");
    Role& runner = *world.Runners()[0];
    engine::GameObject& coins = *world.hud().coinContant;
    const std::size_t own = coins.childCount();
    // Looks up the last child at every call, because a new pop-up is added at the end and would
    // make a kept pointer stale.
    auto newest = [&] {
        return coins.GetChild(coins.childCount() - 1)
            ->GetChild(0)
            ->GetComponent<engine::Label>()
            ->text();
    };
    // Reward is called directly so that the test sets the gaps itself. They add up to 0.7 seconds,
    // less than the 4 seconds of a level 1 lap, so no real lap pays in between.
    runner.Reward(BigNumber(6, 1), nullptr);
    world.driver->WaitSeconds(0.2);
    runner.Reward(BigNumber(8, 1), nullptr);
    EXPECT_EQ(coins.childCount(), own + 1);
    EXPECT_EQ(newest(), "14");
    // Once it has risen clear, the next lap gets a pop-up of its own.
    world.driver->WaitSeconds(0.5);
    runner.Reward(BigNumber(5, 1), nullptr);
    // The first pop-up is still fading here, 0.7 seconds after it appeared, so both are counted.
    EXPECT_EQ(coins.childCount(), own + 2);
    EXPECT_EQ(newest(), "5");
}

TEST(Runner, CoinPopUpStaysOnTheScreenWhileItCanBeSeen) {
    BoardWorld world;
    world.SeedBlocks({{1}, {0}, {0}, {0}, {0}, {0}});
    world.Start();
    world.Drag(0, "start");
    Role& runner = *world.Runners()[0];
    engine::GameObject& coins = *world.hud().coinContant;
    const std::size_t own = coins.childCount();
    while (runner.laps() == 0 && engine::Time::time < 30) {
        world.driver->Frames(1);
    }
    ASSERT_EQ(coins.childCount(), own + 1);
    engine::GameObject* popUp = coins.GetChild(coins.childCount() - 1);
    engine::GameObject& icon = *popUp->GetChild(1);
    auto* coin = icon.GetComponent<engine::UiImage>();
    ASSERT_NE(coin, nullptr);
    // From its first frame until it has faded to a trace, the whole pop-up (the coin and the
    // amount) lies on the screen, below its top edge.
    int frames = 0;
    // The child count is tested first: once the pop-up has removed itself, the coin pointer must
    // not be read.
    while (coins.childCount() > own && coin->color().a > 0.2f) {
        for (engine::GameObject* part : {popUp->GetChild(0), &icon}) {
            const engine::Rect r = part->transform().rectTransform()->ScreenRect();
            // The top edge is y = 0 and y grows downwards, so a negative value would mean the part
            // sticks out above the screen.
            EXPECT_GE(r.y, 0) << part->name() << " after " << frames << " frames";
            EXPECT_LE(r.x + r.width, float(engine::Screen::width)) << part->name();
        }
        world.driver->Frames(1);
        ++frames;
    }
    // Shows that the loop really checked something: a pop-up that faded at once would otherwise
    // pass without a single look.
    EXPECT_GT(frames, 30);
}

}  // namespace
