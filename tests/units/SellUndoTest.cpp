// Taking a sale back: the sale's notice offers Undo for a few seconds, and Undo puts the dog
// back and takes the coins back as one action.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "support/HeadlessRun.h"
#include "support/ShippedPrices.h"
#include "ui/NoticeLine.h"
#include "units/BoardWorld.h"

namespace {

using units_support::BoardWorld;

// Checks the offer to take a sale back: that it works once, what ends it, and that a script can
// use it. The constructor of SoldWorld already makes the sale: it seeds a level 3 dog on block 0
// and a level 1 dog on block 1, saves 500 coins and 700 of lifetime income, starts the world and
// drags block 0 to the trash. Tests using it therefore begin with the offer open, act, and let a
// few frames pass before reading the result. The last test runs the game itself and compares its
// dumps.
class SoldWorld : public BoardWorld {
public:
    SoldWorld() {
        SeedBlocks({{3}, {1}, {0}, {0}, {0}, {0}});
        store->SetString("Coins", "500");
        store->SetString("IncomeAll", "700");
        Start();
        Drag(0, "trash");
    }
    NoticeLine& notice() { return *hud().Warning->GetComponent<NoticeLine>(); }
    // False when the button does not exist and also when it or a parent is inactive, so hiding the
    // whole notice counts as withdrawing the offer.
    bool UndoShown() {
        engine::GameObject* undo = scene->Find("Canvas/Warning/UndoBtn");
        return undo && undo->activeInHierarchy();
    }
};

TEST(SellUndo, TheNoticeNamesTheDogAndThePriceAndUndoRestoresBoth) {
    SoldWorld world;
    const double price = testing_support::ShippedCoinPrice(3).first;
    EXPECT_EQ(world.LevelOn(0), 0);
    ASSERT_TRUE(world.hud().Warning->activeSelf());
    EXPECT_EQ(world.notice().text->text(), "Sold " + *ConfigFileMgr::GetContentByKey("Building3") +
                                               " +" + BigNumber(price, 1).ToString());
    ASSERT_TRUE(world.UndoShown());

    world.driver->TapButton("Canvas/Warning/UndoBtn");
    world.driver->Frames(3);

    EXPECT_EQ(world.LevelOn(0), 3);
    EXPECT_EQ(world.RecordOnDisk(0).BuildLv, 3);
    EXPECT_NEAR(DataManager::coins.ToDouble(), 500, 1e-6);
    // The lifetime income the sale raised is taken back with the coins, saved with the dog.
    EXPECT_NEAR(DataManager::incomeAll.ToDouble(), 700, 1e-6);
    EXPECT_EQ(world.store->GetString("Coins"), "500");
    EXPECT_EQ(world.store->GetString("IncomeAll"), "700");
    EXPECT_FALSE(world.hud().Warning->activeSelf());
    // Once only.
    world.notice().Undo();
    world.driver->Frames(2);
    EXPECT_NEAR(DataManager::coins.ToDouble(), 500, 1e-6);
}

/// What ends the offer before Undo is pressed.
struct EndCase {
    const char* name;
    std::function<void(SoldWorld&)> meanwhile;
};

// Each entry does one thing between the sale and the check. The wait goes 0.1 seconds past the
// limit, so the result does not hang on the exact frame in which the offer expires.
const EndCase EndCases[] = {
    {"FourSecondsPass", [](SoldWorld& w) { w.driver->WaitSeconds(NoticeLine::UndoSeconds + 0.1); }},
    {"AnotherDogIsMoved", [](SoldWorld& w) { w.Drag(1, "2"); }},
    {"AButtonIsPressed", [](SoldWorld& w) { w.driver->TapButton("Canvas/ShowBuild"); }},
    {"AnotherNoticeReplacesIt", [](SoldWorld& w) { w.hud().ShowWarning("NoMoreCoin"); }},
};

class SellUndoEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(SellUndoEnds, AndTheSaleStands) {
    SoldWorld world;
    // The offer must be open first, or finding it closed afterwards would prove nothing about the
    // event.
    ASSERT_TRUE(world.notice().CanUndo());
    GetParam().meanwhile(world);
    world.driver->Frames(2);
    EXPECT_FALSE(world.notice().CanUndo());
    EXPECT_FALSE(world.UndoShown());
    // Read after the event, because pressing the buy button may itself change the coins. From here
    // on the late Undo must leave them alone.
    const double coins = DataManager::coins.ToDouble();
    world.notice().Undo();
    world.driver->Frames(2);
    // The sold pug stays sold (a puppy bought meanwhile may stand on its block).
    EXPECT_NE(world.LevelOn(0), 3);
    EXPECT_DOUBLE_EQ(DataManager::coins.ToDouble(), coins);
}

INSTANTIATE_TEST_SUITE_P(SellUndo, SellUndoEnds, ::testing::ValuesIn(EndCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SellUndo, NoGiftBoxDropsOnTheSoldBlockWhileUndoIsOffered) {
    SoldWorld world;
    // One level 2 box is waiting. Block 0 is kept for the undo and block 1 holds a dog, so block 2
    // is the first it may take.
    DataManager::boxLevel = {2};
    world.driver->Frames(2);
    // The box took the next free block, not the sold one.
    EXPECT_EQ(world.RecordOnDisk(0).BuildLv, 0);
    EXPECT_EQ(world.RecordOnDisk(2).BuildLv, 2);
    EXPECT_TRUE(world.notice().CanUndo());
}

TEST(SellUndo, AScriptTakesTheSaleBackWithUndoAndAnUndoTooLateDoesNothing) {
    testing_support::TempFolder folder;
    const std::string script = folder.File("script.txt");
    // A returning player's board holds one puppy on block 0.
    testing_support::WriteFile(script,
                               "frames 5\ndrag 0 trash\nframes 2\ndump\nundo\nframes 2\ndump\n"
                               "drag 0 trash\nwait 5\nundo\nframes 2\ndump\n");
    // Error output is joined to the normal output, so a failed run shows its messages in the
    // assertion below.
    const std::string output = testing_support::RunCommand(
        std::string(LAPDOGS_BINARY) + " --headless --tutorial-done --seed 1 --data-dir " +
        folder.Path() + "/save --assets " + LAPDOGS_ASSETS_DIR + " --script " + script + " 2>&1");
    const auto dumps = testing_support::Dumps(output);
    // One dump after the sale, one after the undo, and one after a second sale whose undo came 5
    // seconds later.
    ASSERT_EQ(dumps.size(), 3u) << output;
    EXPECT_EQ(dumps[0]["notice"]["undo"], true);
    EXPECT_EQ(dumps[0]["blocks"][0]["BuildLv"], 0);
    const double sold = testing_support::Amount(dumps[0]["coins"]);
    EXPECT_GT(sold, 0);
    EXPECT_EQ(dumps[1]["blocks"][0]["BuildLv"], 1);
    // The player had no coins before the sale, so the first dump's amount is the whole price, and
    // the last dump must show it again.
    EXPECT_DOUBLE_EQ(testing_support::Amount(dumps[1]["coins"]), 0);
    EXPECT_FALSE(dumps[1].contains("notice"));
    EXPECT_EQ(dumps[2]["blocks"][0]["BuildLv"], 0);
    EXPECT_DOUBLE_EQ(testing_support::Amount(dumps[2]["coins"]), sold);
}

}  // namespace
