// The tutorial: the coach's panels, the starting coins, the steps the player's own actions
// advance, what a restart keeps, and the board hand after a minute without touching a unit.
#include <gtest/gtest.h>

#include <string>

#include "board/Guide.h"
#include "scene/dump/StateDump.h"
#include "units/BoardWorld.h"

using units_support::BoardWorld;
using units_support::Stored;

namespace {

/// A new player's world: nothing stored but the start of the game.
class NewPlayer : public BoardWorld {
public:
    NewPlayer() { store->SetInt("NewPlayer", 0); }

    nlohmann::json Tutorial() { return DumpMainScene(*scene)["tutorial"]; }
    int Panel() { return Tutorial()["panel"].get<int>(); }
    std::string Stage() { return Tutorial()["stage"].get<std::string>(); }
    double Coins() {
        return DataManager::coins.number * std::pow(1000.0, DataManager::coins.units - 1);
    }
    int Key(const char* key) { return store->GetInt(key).value_or(0); }

    /// Taps a panel's speech bubble once the panel stands, and lets the step it leads to run.
    void TapPanel(int index) {
        driver->WaitSeconds(0.5);
        driver->TapButton("Canvas/GuideLayer/Npc" + std::to_string(index) + "/Message");
        driver->WaitSeconds(1.0);
    }
    int Units() {
        int n = 0;
        for (int i = 0; i < int(board().Blocks.size()); ++i) {
            n += UnitOn(i) ? 1 : 0;
        }
        return n;
    }
    void Restart() {
        driver.reset();
        scene.reset();
        testing_support::ResetGameState();
        PlaneGameManager::ResetStatics();
        BoardWorld::Start();
    }
};

TEST(Tutorial, ANewPlayerSeesTheFirstPanelWithTwentyThousandCoinsAndNoBoxesFall) {
    NewPlayer world;
    world.Start();
    EXPECT_EQ(world.Panel(), 0);
    EXPECT_TRUE(world.Tutorial()["running"].get<bool>());
    EXPECT_TRUE(world.loop().isGuideStep);
    EXPECT_DOUBLE_EQ(world.Coins(), 20000);
    // The coins are stored at once, with the reset step keys.
    EXPECT_EQ(world.store->GetString("Coins").value_or(""), "20000");
    // The panels hold the screen: the quick-buy button cannot be pressed behind them.
    EXPECT_THROW(world.driver->TapButton("Canvas/ShowBuild"), std::runtime_error);
    const int units = world.Units();
    world.driver->WaitSeconds(30);
    EXPECT_EQ(world.Units(), units) << "a gift box fell during the tutorial";
}

TEST(Tutorial, ThePlayersOwnBuyMergeAndRunLeadThroughEveryPanelToTheEnd) {
    NewPlayer world;
    world.Start();
    ASSERT_EQ(world.Units(), 1);
    world.TapPanel(0);
    EXPECT_EQ(world.Panel(), 1);
    world.TapPanel(1);
    // The hand points at the quick-buy button, which stands free of the mask.
    EXPECT_EQ(world.Stage(), "buy");
    EXPECT_TRUE(world.scene->Find("Canvas/GuideLayer/Guide") != nullptr);
    EXPECT_EQ(world.Key("NewPlayerStep0"), 1);
    world.driver->TapButton("Canvas/ShowBuild");
    world.driver->Frames(3);
    EXPECT_EQ(world.Units(), 2);
    EXPECT_EQ(world.Panel(), 2);
    EXPECT_EQ(world.Key("NewPlayerStep1"), 1);

    world.TapPanel(2);
    // The board hand shows the merge at once, moving from one dog towards the other.
    EXPECT_EQ(world.Stage(), "merge");
    world.driver->WaitSeconds(0.5);
    EXPECT_TRUE(world.Tutorial()["hand"]["shown"].get<bool>());
    int from = -1, to = -1;
    for (int i = 0; i < int(world.board().Blocks.size()); ++i) {
        if (world.UnitOn(i)) {
            (from < 0 ? from : to) = i;
        }
    }
    ASSERT_GE(to, 0);
    world.Drag(from, std::to_string(to));
    EXPECT_EQ(world.LevelOn(to), 2);
    EXPECT_FALSE(world.Tutorial()["hand"]["shown"].get<bool>());
    // The new dog's window comes first; the tutorial goes on once the player closes it.
    world.driver->WaitSeconds(1.5);
    EXPECT_EQ(world.Panel(), -1);
    EXPECT_EQ(world.Key("NewPlayerStep2"), 0);
    world.driver->TapButton("Canvas/BuildingUnlock/Panel/OkBtn");
    world.driver->WaitSeconds(1.5);
    EXPECT_EQ(world.Panel(), 3);
    EXPECT_FALSE(world.loop().isGuideStep);
    EXPECT_EQ(world.Key("NewPlayerStep2"), 1);

    world.TapPanel(3);
    EXPECT_EQ(world.Panel(), 4);
    world.TapPanel(4);
    EXPECT_EQ(world.Stage(), "track");
    world.Drag(to, "start");
    EXPECT_EQ(world.Runners().size(), 1u);
    world.driver->Frames(2);
    EXPECT_EQ(world.Panel(), 5);
    world.TapPanel(5);
    EXPECT_FALSE(world.Tutorial()["running"].get<bool>());
    EXPECT_EQ(world.Key("NewPlayer"), 1);
    EXPECT_EQ(world.Key("NewPlayerStep4"), 1);

    // A finished tutorial never returns, and its coins are not paid again.
    const double coins = world.Coins();
    world.Restart();
    EXPECT_FALSE(world.Tutorial()["running"].get<bool>());
    EXPECT_EQ(world.scene->Find("Canvas/GuideLayer/Npc0"), nullptr);
    EXPECT_NEAR(world.Coins(), coins, 1000);
    EXPECT_FALSE(world.loop().isGuideStep);
}

struct BreakOff {
    const char* name;
    /// Panels tapped before leaving; 2 also buys with the quick-buy button.
    int panelsTapped;
};

class BrokenOff : public ::testing::TestWithParam<BreakOff> {};

TEST_P(BrokenOff, RestartsAtTheFirstPanelAndNeverPaysTheCoinsAgain) {
    const BreakOff& c = GetParam();
    NewPlayer world;
    world.Start();
    for (int i = 0; i < c.panelsTapped; ++i) {
        world.TapPanel(i);
    }
    if (c.panelsTapped >= 2) {
        world.driver->TapButton("Canvas/ShowBuild");
        world.driver->Frames(3);
        ASSERT_EQ(world.Panel(), 2);
    }
    const double coins = world.Coins();
    world.Restart();
    EXPECT_EQ(world.Panel(), 0);
    EXPECT_EQ(world.Key("NewPlayerStep1"), 0);
    EXPECT_DOUBLE_EQ(world.Coins(), coins);
    EXPECT_EQ(world.Key("NewPlayerCoins"), 1);
}

const BreakOff BreakOffs[] = {
    {"AtPanel0", 0},
    {"AtPanel1", 1},
    {"AfterTheQuickBuy", 2},
};

INSTANTIATE_TEST_SUITE_P(Tutorial, BrokenOff, ::testing::ValuesIn(BreakOffs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HandHint, AMinuteWithoutTouchingAUnitShowsTheWayToTheTrackAndATouchHidesIt) {
    BoardWorld world;
    world.SeedBlocks({{0, 0}, {0, 0}, {3, 0}});
    world.Start();
    auto hand = [&] { return DumpMainScene(*world.scene)["tutorial"]["hand"]; };
    world.driver->WaitSeconds(59);
    EXPECT_FALSE(hand()["shown"].get<bool>());
    world.driver->WaitSeconds(2);
    EXPECT_TRUE(hand()["shown"].get<bool>());
    EXPECT_TRUE(hand()["moving"].get<bool>());
    // It heads for the track's start gate.
    engine::GameObject* gate = world.scene->FindWithTag("Start");
    ASSERT_NE(gate, nullptr);
    EXPECT_FLOAT_EQ(world.loop().startPos.x, gate->transform().position().x);

    world.Press(2);
    world.driver->Frames(1);
    EXPECT_FALSE(hand()["shown"].get<bool>());
    world.Release(2);
    world.driver->Frames(3);
    EXPECT_LT(hand()["idleSeconds"].get<float>(), 1.0f);
    world.driver->WaitSeconds(30);
    EXPECT_FALSE(hand()["shown"].get<bool>());
}

TEST(HandHint, WithTheTrackFullItShowsTheLastPairOfIdleDogsOfOneLevel) {
    BoardWorld world;
    // Three runners fill a level-1 track (one place and the two extra).
    world.SeedBlocks({{2, 0}, {1, 1}, {1, 1}, {1, 1}, {2, 0}});
    world.Start();
    ASSERT_GE(DataManager::roleNum, DataManager::roleMaxNum);
    world.driver->WaitSeconds(61);
    PlaneGameManager& loop = world.loop();
    ASSERT_TRUE(loop.guideStart);
    const engine::Vector3 second = world.UnitOn(4)->transform().position();
    EXPECT_NEAR(loop.targetPos.x, second.x, 0.01f);
    EXPECT_NEAR(loop.targetPos.z, second.z, 0.01f);
    const engine::Vector3 first = world.UnitOn(0)->transform().position();
    EXPECT_NEAR(loop.guideVector.x, first.x, 0.01f);
    EXPECT_NEAR(loop.guideVector.z, first.z, 0.01f);
}

}  // namespace
