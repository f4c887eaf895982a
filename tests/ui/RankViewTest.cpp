/*
 * Covers the ranking window and the made-up rivals that the desktop game services rank a player
 * against. The window tests fill the fake game services, open the window by its button, and
 * compare the rows, the own entry and the HUD. The rival tests run without a scene, on a memory
 * store and fixed times given in seconds. In the window tests the service data must be set before
 * Open, which starts the world and loads the list.
 */
#include <gtest/gtest.h>

#include "game/DataManager.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/RivalField.h"
#include "platform/engine/RectTransform.h"
#include "support/MainSceneWorld.h"
#include "ui/CanvasManager.h"
#include "ui/RankView.h"

using testing_support::MainSceneWorld;

namespace {

class Ranking : public ::testing::Test {
protected:
    /// A board of `count` players ranked 1.. with falling scores; `nameless` of them have no
    /// profile.
    void SeedBoard(int count, int nameless = 0) {
        // The nameless entries are the last ones: SeedBoard(25, 1) names p1 to p24 and leaves p25
        // empty, with scores from 10000 down to 7600. Entries are appended, so a second call needs
        // the list cleared first.
        for (int i = 0; i < count; ++i) {
            const std::string id = "p" + std::to_string(i + 1);
            world.gameServices->topScores.push_back(
                {i + 1, id, i < count - nameless ? "Name" + std::to_string(i + 1) : "",
                 10000 - i * 100});
        }
    }
    // Starts the world, so it can be called only once per test; view stays null until then.
    void Open() {
        world.Start();
        world.driver->TapButton("Canvas/TopBar/PlayerPanel/RankBtn");
        world.driver->Frames(1);
        view = &world.Find<RankView>();
    }
    // Gives the medal's sprite path when the row shows its icon and the rank text otherwise, so
    // one call tells which of the two is visible. A row outside the list throws through at().
    std::string RowRank(int row) {
        RankItemView* item = view->rankItemList.at(std::size_t(row))->GetComponent<RankItemView>();
        return item->rankIcon->gameObject().activeSelf() ? item->rankIcon->sprite()->path
                                                         : item->rankText->text();
    }
    float ListHeight() {
        return view->content->GetComponent<engine::RectTransform>()->sizeDelta().y;
    }
    MainSceneWorld world;
    RankView* view = nullptr;
};

TEST_F(Ranking, TheOwnEntryRefreshesTheStoredRankAndTheHud) {
    // Rank 40 lies outside the 25 seeded entries, so it can only come from the own entry.
    world.gameServices->userEntry = platform::ScoreEntry{40, "local", "Player", 5000};
    SeedBoard(25, 1);
    Open();
    CanvasManager& hud = world.Find<CanvasManager>();
    EXPECT_TRUE(hud.isUILayer);
    EXPECT_TRUE(hud.isOtherLayerOpen);
    EXPECT_EQ(DataManager::rank, 40);
    EXPECT_EQ(world.store->GetInt("UserRank"), 40);
    EXPECT_EQ(hud.rankingText->text(), "40");
    EXPECT_EQ(view->rankText->text(), "40");
    EXPECT_EQ(view->userItem->rankText->text(), "40");

    // 25 entries and 24 profiles: 24 rows, medals for the first three.
    ASSERT_EQ(view->rankItemList.size(), 24u);
    EXPECT_EQ(RowRank(0), "Sprites/medal1");
    EXPECT_EQ(RowRank(2), "Sprites/medal3");
    EXPECT_EQ(RowRank(3), "4");
    EXPECT_EQ(view->rankItemList[0]->GetComponent<RankItemView>()->nameText->text(), "Name1");
    // 60 for each row and 80 on top: 24 * 60 + 80 = 1520.
    EXPECT_FLOAT_EQ(ListHeight(), 24 * 60 + 80);
    EXPECT_FALSE(hud.Loading->activeSelf());

    // Closing must give both flags back, or the HUD would go on believing that a window is open.
    world.driver->TapButton("Canvas/RankView/Panel/Close");
    world.driver->Frames(1);
    EXPECT_FALSE(hud.isUILayer);
    EXPECT_FALSE(hud.isOtherLayerOpen);
}

TEST_F(Ranking, ListHeightFollowsTheRowCount) {
    struct Case {
        int rows;
        float height;
    };
    // Up to six rows the case expects height 0; from seven on the formula applies: 7 * 60 + 80 =
    // 500 and 10 * 60 + 80 = 680.
    for (Case c : {Case{6, 0}, Case{7, 500}, Case{10, 680}}) {
        SCOPED_TRACE(c.rows);
        world.gameServices->topScores.clear();
        SeedBoard(c.rows);
        if (!view) {
            Open();
        } else {
            // The world is already started, so the window is switched off and on to make it load
            // the new board.
            view->gameObject().SetActive(false);
            view->gameObject().SetActive(true);
            world.driver->Frames(1);
        }
        // Also proves that rows of the previous case are removed: leftovers would give 6 + 7 = 13
        // in the second round.
        EXPECT_EQ(view->rankItemList.size(), std::size_t(c.rows));
        EXPECT_FLOAT_EQ(ListHeight(), c.height);
    }
}

TEST_F(Ranking, WithoutAnAnswerTheStoredRankStaysAndTheWindowStillWorks) {
    world.store->SetInt("UserRank", 123);
    // With the sign-in failing no entry arrives, so the rank keeps the stored 123 and the list
    // stays empty.
    world.gameServices->signInSucceeds = false;
    Open();
    EXPECT_EQ(DataManager::rank, 123);
    EXPECT_EQ(view->rankText->text(), "123");
    EXPECT_EQ(view->userItem->nameText->text(), "You");
    EXPECT_TRUE(view->rankItemList.empty());
}

TEST(RivalField, ANewPlayerStartsInTheThousandsAndClimbsAsIncomeGrows) {
    platform::MemorySettingsStore store;
    platform::VirtualClock clock(1798000000, 0);
    platform::DesktopGameServices services(store, clock);
    services.SignIn({});
    // Reports a score and then asks for the resulting rank. It relies on the callback running
    // before LoadUserScore returns, since own is read straight afterwards; -1 means no entry came.
    // A smaller rank is a better one.
    auto rankOf = [&](std::int64_t score) {
        services.ReportScore("board", score);
        std::optional<platform::ScoreEntry> own;
        services.LoadUserScore("board", [&](std::optional<platform::ScoreEntry> e) { own = e; });
        return own ? own->rank : -1;
    };
    const int fresh = rankOf(100);
    EXPECT_GT(fresh, 2000);
    const int afterADay = rankOf(std::int64_t(platform::RivalField::LifetimeIncome(24)));
    EXPECT_LT(afterADay, fresh);
    // A day's income must improve the rank without already reaching first place.
    EXPECT_GT(afterADay, 1);
    const int afterWeeks = rankOf(std::int64_t(platform::RivalField::LifetimeIncome(1000)));
    EXPECT_LT(afterWeeks, afterADay);
}

TEST(RivalField, TheFieldIsKeptPerDataFolderAndKeepsGrowingWhileAway) {
    platform::MemorySettingsStore store;
    auto first = platform::RivalField::ForStore(store, 1798000000);
    // Created an hour later from the same store. It must find the field saved by the first call
    // instead of making a new one.
    auto again = platform::RivalField::ForStore(store, 1798003600);
    const auto now = first.Scores(1798000000);
    // Scores depend on the time asked for and not on when the object was made, so both are asked
    // for the same second.
    const auto same = again.Scores(1798000000);
    ASSERT_EQ(now.size(), std::size_t(platform::RivalField::DefaultCount));
    ASSERT_EQ(same.size(), now.size());
    // Checks every 97th rival as a sample. The sizes were asserted equal above, so the index is
    // valid in both lists.
    for (std::size_t i = 0; i < now.size(); i += 97) {
        EXPECT_EQ(now[i].userName, same[i].userName);
        EXPECT_EQ(now[i].value, same[i].value);
    }
    // Seven days of 86400 seconds; each sampled rival must have gained strictly.
    const auto weekLater = first.Scores(1798000000 + 7 * 86400);
    for (std::size_t i = 0; i < now.size(); i += 97) {
        EXPECT_GT(weekLater[i].value, now[i].value);
    }
    // A stored text that cannot be read as a field is replaced: ForStore builds a full new field
    // and writes it over the old value.
    store.SetString("DesktopRivalField", "not a field");
    auto fresh = platform::RivalField::ForStore(store, 1798000000);
    EXPECT_NE(*store.GetString("DesktopRivalField"), "not a field");
    EXPECT_EQ(fresh.count(), platform::RivalField::DefaultCount);
}

}  // namespace

namespace {

// A desktop without a login name signs in with no name: the own row says who plays the way the
// HUD does, before and after the own entry arrives, in the player's language.
TEST_F(Ranking, ASignedInPlayerWithoutANameGetsTheHudsPlaceholder) {
    world.gameServices->userName = "";
    // The arriving entry also has an empty name, so filling the row from it must not wipe the
    // placeholder, while its rank 2974 is taken over.
    world.gameServices->userEntry = platform::ScoreEntry{2974, "local", "", 100};
    Open();
    EXPECT_EQ(view->userItem->nameText->text(), "Player");
    EXPECT_EQ(view->userItem->rankText->text(), "2974");
}

}  // namespace
