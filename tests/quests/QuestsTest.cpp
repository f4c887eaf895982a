// The quest window: progress counted from purchases, merges, watched videos and the
// leaderboard rank; rewards paid once, also across a restart; the rank trophies one after the
// other as the rank climbs; and the daily tasks starting again each day beside the quests.
#include <gtest/gtest.h>

#include "ui/AmountText.h"
#include "ui/CongratulationWindowView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/GlobalKeyValue.h"
#include "core/ManagerTask.h"
#include "core/ModelBuild.h"
#include "game/DailyTasks.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "platform/desktop/EscapeKey.h"
#include "quests/QuestWorld.h"
#include "scene/dump/StateDump.h"
#include "services/SoundManager.h"
#include "ui/QuestItemView.h"
#include "ui/QuestsView.h"
#include "ui/SpeedUpWindowView.h"
#include "ui/UserInfoView.h"

namespace {

using quests_support::QuestWorld;

// A unit is a power of 1000 counted from 1, so BigNumber(5, 1) is 5 and BigNumber(500, 3) is 500 *
// 1000 * 1000 = 500,000,000. Balances kept in different units can then be subtracted from each
// other.
double Value(const BigNumber& amount) {
    return amount.number * std::pow(1000.0, amount.units - 1);
}

// An empty handle counts as hidden, and so does an object that is itself active under an inactive
// parent.
bool Shown(const engine::Handle<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

QuestsView& Window(QuestWorld& world) {
    return world.Find<QuestsView>();
}

/// The entry of a task in the open window, or nothing when it is not listed.
QuestItemView* Entry(QuestWorld& world, std::string_view id) {
    QuestsView& view = Window(world);
    // The daily tasks are searched first, then the quests and trophies. Empty slots and objects
    // without a QuestItemView are skipped.
    for (const auto* list : {&view.dailyTasks, &view.tasks}) {
        for (const auto& entry : *list) {
            auto* item = entry ? entry->GetComponent<QuestItemView>() : nullptr;
            if (item && item->info && item->info->TaskId == id) {
                return item;
            }
        }
    }
    // The claim tests rely on this result too: a paid task has to lose its entry.
    return nullptr;
}

// An unlisted task gives the text "not listed", so a failed comparison reads clearly and no null
// entry is followed.
std::string Progress(QuestWorld& world, std::string_view id) {
    QuestItemView* item = Entry(world, id);
    return item && item->progressText ? item->progressText->text() : "not listed";
}

// False means either that the button is hidden or that the task has no entry at all. Use Entry to
// tell the two apart.
bool ClaimShown(QuestWorld& world, std::string_view id) {
    QuestItemView* item = Entry(world, id);
    return item && item->ClaimBtn && item->ClaimBtn->gameObject().activeInHierarchy();
}

/// The quest that asks for purchases of the dog the quick-buy button offers.
std::string QuickBuyQuest(QuestWorld& world) {
    // The level comes from the offer the HUD shows at this moment, so call this before the
    // purchase. The first task asking for that level wins.
    const int level = world.hud().showBuildModel->BuildLv;
    for (const auto& task : DataManager::taskInfoList) {
        if (task->NeedBuildLv == level) {
            return task->TaskId;
        }
    }
    // The ProgressSource test asserts that the id is not empty before it looks up the record, so
    // an offer without a quest ends the case there.
    return "";
}

// ---- Progress from every source ------------------------------------------------------------

struct SourceCase {
    const char* name;
    // Best dog level given to QuestWorld. It also picks the checks: above 7 the quest window is
    // read, at 7 or lower nothing may count and the quest button must be hidden.
    int highest;
    /// Does what the player does; returns the task it should count for.
    std::function<std::string(QuestWorld&)> act;
    /// Progress expected on the task afterwards, as the window shows it.
    const char* shown;
    // Expected state of the claim button and, because no other task is finished, of both HUD
    // markers.
    bool claimable;
};

std::string QuickBuy(QuestWorld& world) {
    // Looked up before the tap, so the id belongs to the dog that is actually bought, whatever the
    // button offers afterwards.
    const std::string quest = QuickBuyQuest(world);
    world.driver->TapButton("Canvas/ShowBuild");
    world.driver->Frames(2);
    return quest;
}

/// A level-4 dog bought with coins, through the purchase every shop button makes.
std::string BuyLevel4(QuestWorld& world) {
    // The list counts from 0 while dog levels count from 1, so index 3 is the level-4 dog.
    auto model = std::dynamic_pointer_cast<ModelBuild>(DataManager::buildInfoList[3]);
    world.board().CreatBuildingByCoin(BigNumber(1, 1), *model, 4, 0);
    world.driver->Frames(2);
    return "1001";
}

std::string Merge(QuestWorld& world) {
    // Block 0 is dropped on block 1. QuestWorld puts two dogs of the same level there, which is
    // what lets them merge.
    world.Drag(0, "1");
    return "1900";
}

// The video ends only when the test tells the ad service so, and it must end as Completed for this
// case. The speed-up window is closed at the end because the caller goes on to tap the quest
// button on the HUD.
std::string WatchVideo(QuestWorld& world) {
    world.driver->TapButton("Canvas/SpeedBtn");
    world.driver->Frames(2);
    world.driver->TapButton("Canvas/SpeedUpWindow/Panel/FreeBtn");
    world.driver->Frames(200);
    EXPECT_TRUE(world.ads->Finish(platform::AdOutcome::Completed));
    world.driver->Frames(2);
    world.driver->TapButton("Canvas/SpeedUpWindow/Panel/Close");
    world.driver->Frames(2);
    return "1901";
}

// The id is the first trophy whatever the rank, since no trophy is claimed in these cases and the
// window lists just the next one.
std::string ClimbToRank(QuestWorld& world, int rank) {
    world.LoadRank(rank);
    return "1872";
}

// Ranks 999 and 1001 lie on either side of the top-1000 limit. Rank 0 stands for no rank and needs
// its own case, because a plain "at most 1000" comparison would let it through. The "0/5" of the
// level-7 case is not compared with the window, which cannot be opened there; that case checks the
// live count against 0.
const SourceCase SourceCases[] = {
    {"AQuickBuyCountsForItsDogLevel", 12, QuickBuy, "1/5", false},
    {"APurchaseCountsForItsDogLevel", 12, BuyLevel4, "1/5", false},
    {"APurchaseAtDogLevel7CountsNothing", 7, BuyLevel4, "0/5", false},
    {"AMergeCountsForTheDailyMerges", 12, Merge, "1/30", false},
    {"AWatchedVideoCountsForTheDailyVideos", 12, WatchVideo, "1/5", false},
    {"RankInsideTheTop1000MakesTheFirstTrophyClaimable", 12,
     [](QuestWorld& w) { return ClimbToRank(w, 999); }, "1/1", true},
    {"RankOutsideTheTop1000LeavesItCounting", 12,
     [](QuestWorld& w) { return ClimbToRank(w, 1001); }, "0/1", false},
    {"NoRankNeverQualifies", 12, [](QuestWorld& w) { return ClimbToRank(w, 0); }, "0/1", false},
};

class ProgressSource : public ::testing::TestWithParam<SourceCase> {};

TEST_P(ProgressSource, TheWindowShowsWhatThePlayerDidAndTheRecordIsSaved) {
    const SourceCase& c = GetParam();
    QuestWorld world(c.highest);
    world.Start();
    const std::string id = c.act(world);
    ASSERT_FALSE(id.empty());
    // The live count is copied out before StoredTask resets ManagerTask and reads the records
    // again. Equal numbers show that the progress was saved as it was counted, without a restart.
    const int counted = QuestWorld::Task(id)->CurAchieveNum;
    EXPECT_EQ(QuestWorld::StoredTask(id).CurAchieveNum, counted);

    if (c.highest > 7) {
        world.OpenQuests();
        EXPECT_EQ(Progress(world, id), c.shown);
        EXPECT_EQ(ClaimShown(world, id), c.claimable);
        // The world is seeded with no progress, so the task under test is the only one that can
        // light the markers.
        EXPECT_EQ(Shown(world.hud().questsNewObj), c.claimable);
        EXPECT_EQ(Shown(world.hud().newTipObj), c.claimable);
    } else {
        EXPECT_EQ(counted, 0);
        // Before dog level 8 the quests stay closed.
        EXPECT_FALSE(Shown(world.hud().questsBtn));
    }
}

// The case names become part of the test names, so they have to be unique and made of characters
// GoogleTest accepts there, without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Quests, ProgressSource, ::testing::ValuesIn(SourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Claims -------------------------------------------------------------------------------

struct ClaimCase {
    const char* name;
    const char* id;
    // Seeded as the progress reached, so the task is already finished when the scene starts.
    int target;
    /// Coins paid: the quest table's coin award when true (the table follows the dog prices).
    bool coinAward;
    // Diamonds the claim must add; 0 for a coin award, which must leave the diamonds alone.
    double diamonds;
    bool congratulation;
};

/// The coins of a quest's "1|amount" award in the shipped table.
double TableCoinAward(const std::string& id) {
    const std::string award = GlobalKeyValue::GetXmlDataByKey("TaskInfo", "Task" + id).At("Award");
    // Makes sure the award is still paid in coins before its amount is used: "1|5000" passes and
    // gives 5000, while "2|20" fails here.
    EXPECT_EQ(award.substr(0, 2), "1|") << award;
    return std::stod(award.substr(2));
}

const ClaimCase ClaimCases[] = {
    // "1|…": coins, with the congratulation window.
    {"CoinQuest", "1002", 5, true, 0, true},
    // "2|10": diamonds, no window.
    {"DiamondQuest", "1003", 5, false, 10, false},
    // "2|5".
    {"DailyVideos", "1901", 5, false, 5, false},
};

class Claim : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(Claim, PaysOnceAndStaysClaimedAfterARestart) {
    const ClaimCase& c = GetParam();
    QuestWorld world;
    world.SeedTask(c.id, c.target);
    world.Start();
    // Both balances are read after Start, so anything paid while the scene starts is not mistaken
    // for the reward.
    const double coins = Value(DataManager::coins);
    const double diamonds = Value(DataManager::diamond);
    const double award = c.coinAward ? TableCoinAward(c.id) : 0;
    // The marker has to show before the quest window has ever been opened.
    EXPECT_TRUE(Shown(world.hud().questsNewObj));
    world.OpenQuests();
    ASSERT_TRUE(ClaimShown(world, c.id));
    world.Claim(c.id);
    EXPECT_DOUBLE_EQ(Value(DataManager::coins) - coins, award);
    EXPECT_DOUBLE_EQ(Value(DataManager::diamond) - diamonds, c.diamonds);
    EXPECT_EQ(Shown(world.hud().congratulationView), c.congratulation);
    if (c.congratulation) {
        // The window says what was paid, the short way, and what for.
        const std::string text =
            world.hud().congratulationView->GetComponent<CongratulationWindowView>()->des->text();
        // rfind with position 0 matches only at the very start, so this is a prefix check. The
        // task's own wording after the line break is left free.
        EXPECT_EQ(text.rfind("+" + view_text::ShortAmount(BigNumber(award, 1)) + " coins\n", 0), 0u)
            << text;
        // Some text must follow the line break, that is, the window also names what the coins were
        // paid for.
        EXPECT_GT(text.size(), text.find('\n') + 1) << text;
    }
    // The claimed mark is already on disk here, before the scene ends, so the restart below cannot
    // offer the reward again.
    EXPECT_EQ(QuestWorld::StoredTask(c.id).IsGet, 1);
    EXPECT_EQ(Entry(world, c.id), nullptr);
    // That was the only finished task: both markers go.
    EXPECT_FALSE(Shown(world.hud().questsNewObj));
    EXPECT_FALSE(Shown(world.hud().newTipObj));

    world.Restart();
    // Compared with the balances from before the claim: the reward has survived the restart and
    // was not added a second time.
    EXPECT_DOUBLE_EQ(Value(DataManager::coins) - coins, award);
    EXPECT_DOUBLE_EQ(Value(DataManager::diamond) - diamonds, c.diamonds);
    EXPECT_FALSE(Shown(world.hud().questsNewObj));
    world.OpenQuests();
    EXPECT_EQ(Entry(world, c.id), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Quests, Claim, ::testing::ValuesIn(ClaimCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Quests, APressRepeatedBeforeTheWindowRefreshesPaysNothingMore) {
    QuestWorld world;
    world.SeedTask("1003", 5);
    world.Start();
    world.OpenQuests();
    QuestItemView* entry = Entry(world, "1003");
    ASSERT_NE(entry, nullptr);
    const double diamonds = Value(DataManager::diamond);
    // Both calls run with no frame between them, so the entry is still the same one and the list
    // has had no chance to drop it. The second call must be refused by the claim itself.
    entry->GetReward();
    entry->GetReward();
    EXPECT_DOUBLE_EQ(Value(DataManager::diamond) - diamonds, 10);
}

TEST(Quests, TheWindowListsTheFirstNineQuestsAndTheNextQuestMovesUpOnAClaim) {
    QuestWorld world;
    world.SeedTask("1001", 5);
    world.Start();
    world.OpenQuests();
    QuestsView& view = Window(world);
    // Nine quests and one rank trophy under the heading, the two daily tasks above.
    ASSERT_EQ(view.tasks.size(), 10u);
    EXPECT_EQ(view.dailyTasks.size(), 2u);
    EXPECT_EQ(Entry(world, "1010"), nullptr);
    EXPECT_NE(Entry(world, "1872"), nullptr);
    // Ten entries and two daily tasks make 12 rows; the content is 155 * 14 = 2170 high, two row
    // heights more than the entries alone.
    EXPECT_FLOAT_EQ(view.Content->sizeDelta().y, 155 * 14);
    world.Claim("1001");
    EXPECT_NE(Entry(world, "1010"), nullptr);
    // Still ten: 1001 has left the list and 1010 has taken the free place.
    EXPECT_EQ(view.tasks.size(), 10u);
}

TEST(Quests, TheMarkersPointOnlyAtAFinishedTaskTheWindowLists) {
    QuestWorld world;
    // The tenth quest is finished, but the window lists the first nine.
    world.SeedTask("1010", 1000);
    world.Start();
    EXPECT_FALSE(Shown(world.hud().questsNewObj));
    EXPECT_FALSE(Shown(world.hud().newTipObj));
    world.OpenQuests();
    EXPECT_EQ(Entry(world, "1010"), nullptr);

    // A listed quest finishes: the markers show, and its claim moves the tenth one up, still
    // finished, so they stay.
    world.SeedTask("1001", 5);
    // SeedTask writes to the record file, so the running scene does not count on the new value
    // until it starts again.
    world.Restart();
    EXPECT_TRUE(Shown(world.hud().questsNewObj));
    world.OpenQuests();
    world.Claim("1001");
    // The coin award of 1001 opened the congratulation window over the list, so it is closed
    // before the next entry is used.
    world.driver->TapButton("Canvas/CongratulationView/Panel/Close");
    world.driver->Frames(2);
    EXPECT_TRUE(ClaimShown(world, "1010"));
    EXPECT_TRUE(Shown(world.hud().questsNewObj));
    world.Claim("1010");
    // The quest that moves up after 1010 has no progress, so no listed task is finished any more.
    EXPECT_FALSE(Shown(world.hud().questsNewObj));
    EXPECT_FALSE(Shown(world.hud().newTipObj));
}

TEST(Quests, TheWindowHoldsTheScreenWhileOpenAndEscapeClosesIt) {
    QuestWorld world;
    world.Start();
    world.OpenQuests();
    EXPECT_TRUE(world.hud().isUILayer);
    std::vector<engine::UiDrawItem> scratch;
    // The close goes through the Escape key's own function, which must report that it found a
    // window to close.
    ASSERT_TRUE(platform::CloseTopmostWindow(*world.scene, scratch));
    world.driver->Frames(2);
    EXPECT_FALSE(Shown(world.hud().questsView));
    EXPECT_FALSE(world.hud().isUILayer);
    // The close button plays the closing sound.
    EXPECT_NE(std::find(SoundManager::PlayedEffects().begin(), SoundManager::PlayedEffects().end(),
                        "effectUIQuit"),
              SoundManager::PlayedEffects().end());
}

TEST(Quests, TheQuestButtonAppearsWithTheFirstLevel8Dog) {
    QuestWorld world(7);
    // Two level-7 dogs are the highest pair that keeps the quests closed; merging them gives the
    // first level-8 dog.
    world.SeedBlocks({{7}, {7}, {0}, {0}, {0}, {0}});
    world.Start();
    EXPECT_FALSE(Shown(world.hud().questsBtn));
    world.Drag(0, "1");
    ASSERT_EQ(DataManager::getMaxBuildLv, 8);
    // The button has to appear in the running scene, straight after the merge and without a
    // restart.
    EXPECT_TRUE(Shown(world.hud().questsBtn));
}

struct AwardCase {
    const char* name;
    const char* award;
    int type;
    double amount;
};

// The kind and the amount are read independently: "x|5" loses its kind but keeps the 5, and
// "1|lots" keeps its kind but pays 0. Without a separator both come out as 0.
const AwardCase AwardCases[] = {
    {"Coins", "1|5000", 1, 5000},
    {"Diamonds", "2|20", 2, 20},
    {"AnyOtherTypeIsDiamonds", "3|7", 3, 7},
    {"ATypeThatIsNoNumberCountsAs0", "x|5", 0, 5},
    {"AnAmountThatIsNoNumberPaysNothing", "1|lots", 1, 0},
    {"ANegativeAmountPaysNothing", "2|-50", 2, 0},
    {"NoSeparatorPaysNothing", "15", 0, 0},
};

class Award : public ::testing::TestWithParam<AwardCase> {};

TEST_P(Award, ReadsTheRewardKindAndAmount) {
    // No case expects -1 or 99, so a ParseAward that leaves either output unwritten on bad input
    // fails here.
    int type = -1;
    BigNumber amount(99, 1);
    QuestItemView::ParseAward(GetParam().award, type, amount);
    EXPECT_EQ(type, GetParam().type);
    EXPECT_DOUBLE_EQ(Value(amount), GetParam().amount);
}

INSTANTIATE_TEST_SUITE_P(Quests, Award, ::testing::ValuesIn(AwardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Rank trophies ------------------------------------------------------------------------

TEST(RankTrophies, EachIsClaimedOnceAsTheRankClimbsAndTheProfileShowsThem) {
    QuestWorld world;
    world.Start();
    const double start = Value(DataManager::diamond);
    // Outside the top 1000, so even the first trophy must still be counting.
    world.LoadRank(1500);
    world.OpenQuests();
    EXPECT_EQ(Progress(world, "1872"), "0/1");
    world.driver->TapButton("Canvas/QuestsView/Panel/Close");
    world.driver->Frames(2);

    // 420th: the top-1000 and top-500 trophies, one after the other (only the next one is
    // listed at a time).
    world.LoadRank(420);
    world.OpenQuests();
    EXPECT_EQ(Entry(world, "1873"), nullptr);
    world.Claim("1872");
    EXPECT_EQ(Entry(world, "1872"), nullptr);
    // The second trophy becomes claimable in the window that is already open, as rank 420 had
    // earned it before it was listed.
    EXPECT_TRUE(ClaimShown(world, "1873"));
    world.Claim("1873");
    // Rank 420 is not good enough for the third trophy; rank 150 further down is.
    EXPECT_EQ(Progress(world, "1874"), "0/1");
    EXPECT_DOUBLE_EQ(Value(DataManager::diamond) - start, 10 + 20);
    world.driver->TapButton("Canvas/QuestsView/Panel/Close");
    world.driver->Frames(2);

    // Falling back does not take a trophy away nor pay one again; climbing on pays the next.
    world.LoadRank(3000);
    // The restart makes sure the collected trophies come from the saves and not from memory, while
    // the rank is now too low for any of them.
    world.Restart();
    world.OpenQuests();
    EXPECT_EQ(Entry(world, "1872"), nullptr);
    EXPECT_EQ(Progress(world, "1874"), "0/1");
    world.driver->TapButton("Canvas/QuestsView/Panel/Close");
    world.driver->Frames(2);
    world.LoadRank(150);
    world.OpenQuests();
    world.Claim("1874");
    EXPECT_EQ(Progress(world, "1875"), "0/1");
    // The total since the start is 60 diamonds, so each of the three trophies was paid exactly
    // once through the fall in rank and the restart.
    EXPECT_DOUBLE_EQ(Value(DataManager::diamond) - start, 10 + 20 + 30);
    world.driver->TapButton("Canvas/QuestsView/Panel/Close");
    world.driver->Frames(2);

    world.driver->TapButton("Canvas/TopBar/PlayerPanel/ProfileBtn");
    world.driver->Frames(2);
    world.driver->TapButton("Canvas/UserInfoView/Panel/Tabs/Badges");
    world.driver->Frames(2);
    UserInfoView& profile = world.Find<UserInfoView>();
    for (int i = 0; i < UserInfoView::RankBadgeCount; ++i) {
        engine::GameObject& badge = profile.GolryButtons[std::size_t(i)]->gameObject();
        // Child 1 of a badge is active only when its trophy is collected. Trophies 1872, 1873 and
        // 1874 were claimed, so badges 0 to 2 show it and the others do not.
        EXPECT_EQ(badge.GetChild(1)->activeSelf(), i < 3) << "badge " << i;
    }
    EXPECT_EQ(profile.CollectText->text(), "Trophies collected: 3");
    EXPECT_EQ(
        profile.GolryButtons[4]->gameObject().GetChild(2)->GetComponent<engine::Label>()->text(),
        "Top 50");
}

// ---- The day's tasks beside the quests ----------------------------------------------------

TEST(DailyTasksAndQuests, ANewDayStartsTheDailyTasksAgainAndLeavesQuestsAndTrophiesAlone) {
    QuestWorld world;
    world.SeedTask("1901", 5);
    world.SeedTask("1001", 3);
    world.SeedTask("1872", 0, 1);
    world.Start();
    world.OpenQuests();
    world.Claim("1901");
    EXPECT_EQ(Entry(world, "1901"), nullptr);
    world.driver->TapButton("Canvas/QuestsView/Panel/Close");
    world.driver->Frames(2);
    // Read after the claim, so its 5 diamonds are already included and later differences are only
    // gifts and new claims.
    const double diamonds = Value(DataManager::diamond);

    // Later the same day: still claimed, no second gift.
    world.clock->Advance(3600);
    world.Restart();
    EXPECT_DOUBLE_EQ(Value(DataManager::diamond), diamonds);
    world.OpenQuests();
    EXPECT_EQ(Entry(world, "1901"), nullptr);
    world.driver->TapButton("Canvas/QuestsView/Panel/Close");
    world.driver->Frames(2);

    // The next morning: the videos count from 0 again and the daily gift is paid; the quest
    // keeps its progress and the trophy stays collected.
    world.clock->Advance(20 * 3600);
    world.Restart();
    // The difference is the daily gift alone: 10 diamonds, paid by the first start of the new day.
    EXPECT_DOUBLE_EQ(Value(DataManager::diamond), diamonds + 10);
    world.OpenQuests();
    EXPECT_EQ(Progress(world, "1901"), "0/5");
    EXPECT_EQ(Progress(world, "1001"), "3/5");
    EXPECT_EQ(QuestWorld::StoredTask("1872").IsGet, 1);
    EXPECT_TRUE(Shown(Window(world).dalyTitle));
    world.driver->TapButton("Canvas/QuestsView/Panel/Close");
    world.driver->Frames(2);
    for (int i = 0; i < 5; ++i) {
        // Counts five videos directly without playing them, taking the task from 0/5 to 5/5. The
        // window is closed meanwhile, and opening it again shows the new progress.
        DailyTasks::UpdateDailyTask("1901", &world.hud());
    }
    world.OpenQuests();
    EXPECT_TRUE(ClaimShown(world, "1901"));
    world.Claim("1901");
    // 10 from the gift and 5 from the task, which can be paid again because the new day cleared
    // its claimed mark.
    EXPECT_DOUBLE_EQ(Value(DataManager::diamond), diamonds + 10 + 5);
}

TEST(DailyTasksAndQuests, WithBothDailyTasksClaimedTheDailyHeadingIsHidden) {
    QuestWorld world;
    // Both daily tasks are seeded as finished and claimed, so neither of them has an entry left to
    // list.
    world.SeedTask("1900", 30, 1);
    world.SeedTask("1901", 5, 1);
    world.Start();
    world.OpenQuests();
    EXPECT_TRUE(Window(world).dailyTasks.empty());
    EXPECT_FALSE(Shown(Window(world).dalyTitle));
}

TEST(QuestDump, ListsTheRecordsTheMarkersAndTheOpenWindowsEntries) {
    QuestWorld world;
    world.SeedTask("1002", 5);
    world.Start();
    world.OpenQuests();
    const nlohmann::json dump = DumpMainScene(*world.scene)["quests"];
    EXPECT_TRUE(dump["open"].get<bool>());
    EXPECT_TRUE(dump["markers"]["questsNew"].get<bool>());
    // Without this flag the test would pass even if the dump had no record for 1002, since the
    // checks in the loop would never run.
    bool found = false;
    for (const auto& record : dump["records"]) {
        if (record["id"] == "1002") {
            found = true;
            EXPECT_EQ(record["kind"], "quest");
            EXPECT_TRUE(record["claimable"].get<bool>());
            EXPECT_FALSE(record["claimed"].get<bool>());
        }
    }
    EXPECT_TRUE(found);
    // Index 1, because the unfinished quest 1001 keeps the first place: finished quests do not
    // move to the top.
    EXPECT_EQ(dump["tasks"][1]["id"], "1002");
    EXPECT_EQ(dump["tasks"][1]["progress"], "5/5");
    EXPECT_TRUE(dump["tasks"][1]["claimShown"].get<bool>());
}

}  // namespace
