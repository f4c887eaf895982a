// The headless game binary, end to end: a script buys five dogs with the quick-buy button,
// opens the quest window, claims the finished quest, and reads progress and pay from the dumps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/desktop/SqliteSettingsStore.h"
#include "support/HeadlessRun.h"
#include "support/RecordWorld.h"

namespace {

using testing_support::Amount;

const nlohmann::json* Record(const nlohmann::json& dump, const std::string& id) {
    for (const auto& record : dump["quests"]["records"]) {
        if (record["id"] == id) {
            return &record;
        }
    }
    return nullptr;
}

/// A player whose best dog is level 9 (the shop sells level 4 for coins), with coins to
/// spare, saved in a data folder the binary plays a script in.
class QuestScript : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string save = data.Path() + "/save";
        ASSERT_EQ(std::system(("mkdir -p " + save).c_str()), 0);
        platform::SqliteSettingsStore store(save + "/settings.db");
        store.SetInt("GetMaxBuildLv", 9);
        store.SetInt("Level", 10);
        store.SetString("Coins", "900");
        store.SetInt("CoinsUnit", 3);
        store.SetInt("NewPlayer", 1);
        // Last seen at the script's start, the same day: no daily gift, no time away.
        store.SetString("LoginTime", "1777629600");
        store.Save();
    }

    std::vector<nlohmann::json> Run(const std::string& lines,
                                    const std::string& now = "2026-05-01T10:00:00Z") {
        output = testing_support::RunSavedScript(data, lines, 1, now);
        return testing_support::Dumps(output);
    }

    testing_support::TempFolder data;
    std::string output;
};

TEST_F(QuestScript, FivePurchasesFinishTheQuestAndItsClaimPaysOnce) {
    // Five dogs of level 4 from the shop, which sells for coins up to two below the best dog.
    std::string lines = "frames 2\ntap Canvas/ShopBtn\nframes 2\n";
    for (int i = 0; i < 5; ++i) {
        lines += "tap Canvas/Store/Panel/BuildList/Content/3/BuyBtn\nframes 2\n";
    }
    lines +=
        "escape\n"
        "frames 2\n"
        "tap Canvas/QuestsBtn/Open\n"
        "frames 2\n"
        "dump\n"
        "tap Canvas/QuestsView/Panel/List/Content/Task1001/ClaimBtn\n"
        "frames 2\n"
        "dump\n";
    auto dumps = Run(lines);
    ASSERT_EQ(dumps.size(), 2u) << output;
    const auto& finished = dumps[0];
    ASSERT_NE(Record(finished, "1001"), nullptr);
    EXPECT_EQ((*Record(finished, "1001"))["progress"], 5);
    EXPECT_TRUE((*Record(finished, "1001"))["claimable"].get<bool>());
    EXPECT_TRUE(finished["quests"]["open"].get<bool>());
    EXPECT_TRUE(finished["quests"]["markers"]["questsNew"].get<bool>());
    EXPECT_EQ(finished["quests"]["tasks"][0]["id"], "1001");
    EXPECT_EQ(finished["quests"]["tasks"][0]["progress"], "5/5");

    const auto& paid = dumps[1];
    // The coins of its "1|amount" award in the shipped table, shown with the congratulation
    // window.
    const std::string table =
        testing_support::ReadFile(std::string(LAPDOGS_ASSETS_DIR) + "/config/TaskInfo.xml");
    const std::size_t award = table.find("<Award>", table.find("<Task1001>"));
    ASSERT_NE(award, std::string::npos);
    ASSERT_EQ(table.substr(award + 7, 2), "1|");
    const double coins = std::stod(table.substr(award + 9));
    EXPECT_NEAR(Amount(paid["coins"]) - Amount(finished["coins"]), coins, 1);
    EXPECT_TRUE((*Record(paid, "1001"))["claimed"].get<bool>());
    EXPECT_FALSE((*Record(paid, "1001"))["claimable"].get<bool>());
    EXPECT_EQ(paid["quests"]["tasks"][0]["id"], "1002");
    bool congratulation = false;
    for (const auto& name : paid["openWindows"]) {
        congratulation = congratulation || name == "congratulationView";
    }
    EXPECT_TRUE(congratulation);

    // The next run starts from the saves: the quest stays paid and is not listed again.
    auto again = Run("frames 2\ntap Canvas/QuestsBtn/Open\nframes 2\ndump\n");
    ASSERT_EQ(again.size(), 1u) << output;
    EXPECT_TRUE((*Record(again[0], "1001"))["claimed"].get<bool>());
    EXPECT_NEAR(Amount(again[0]["coins"]), Amount(paid["coins"]), 1000);
    EXPECT_EQ(again[0]["quests"]["tasks"][0]["id"], "1002");
}

TEST_F(QuestScript, ARankTrophyIsClaimedOnceWhenTheLeaderboardPutsThePlayerInTheTop1000) {
    {
        // A lifetime income far past the simulated rivals.
        platform::SqliteSettingsStore store(data.Path() + "/save/settings.db");
        store.SetString("IncomeAll", "900");
        store.SetInt("IncomeAllUnit", 30);
        store.Save();
    }
    const std::string claim = "tap Canvas/QuestsView/Panel/List/Content/Task1872/ClaimBtn\n";
    auto dumps =
        Run("frames 2\n"
            "wait 121\n"
            "tap Canvas/TopBar/PlayerPanel/RankBtn\n"
            "frames 2\n"
            "tap Canvas/RankView/Panel/Close\n"
            "frames 2\n"
            "tap Canvas/QuestsBtn/Open\n"
            "frames 2\n"
            "dump\n" +
            claim +
            "frames 2\n"
            "dump\n");
    ASSERT_EQ(dumps.size(), 2u) << output;
    const int rank = dumps[0]["quests"]["rank"];
    ASSERT_GT(rank, 0);
    ASSERT_LE(rank, 1000);
    EXPECT_TRUE((*Record(dumps[0], "1872"))["claimable"].get<bool>());
    const auto& listed = dumps[0]["quests"]["tasks"];
    EXPECT_EQ(listed[listed.size() - 1]["id"], "1872");
    EXPECT_EQ(listed[listed.size() - 1]["progress"], "1/1");

    // "2|10" paid once; the next trophy takes its place in the list.
    EXPECT_NEAR(Amount(dumps[1]["diamonds"]) - Amount(dumps[0]["diamonds"]), 10, 1e-9);
    EXPECT_TRUE((*Record(dumps[1], "1872"))["claimed"].get<bool>());
    const auto& after = dumps[1]["quests"]["tasks"];
    EXPECT_EQ(after[after.size() - 1]["id"], "1873");

    // Another run from the saves: the trophy stays paid, the diamonds stay, and its claim
    // button is gone (the script stops at that line).
    auto again = Run("frames 2\ntap Canvas/QuestsBtn/Open\nframes 2\ndump\n" + claim + "dump\n");
    ASSERT_EQ(again.size(), 1u) << output;
    EXPECT_TRUE((*Record(again[0], "1872"))["claimed"].get<bool>());
    EXPECT_NEAR(Amount(again[0]["diamonds"]), Amount(dumps[1]["diamonds"]), 1e-9);
    EXPECT_NE(output.find("Task1872/ClaimBtn"), std::string::npos) << output;
    EXPECT_EQ(output.find("exit=0"), std::string::npos) << output;
}

TEST_F(QuestScript, TheDayAfterTheVideoTaskCountsFromZeroAgainAndTheDailyGiftIsPaid) {
    std::string lines = "frames 2\n";
    for (int i = 0; i < 5; ++i) {
        lines +=
            "tap Canvas/SpeedBtn\nframes 2\n"
            "tap Canvas/SpeedUpWindow/Panel/FreeBtn\nwait 6\n"
            "tap Canvas/SpeedUpWindow/Panel/Close\nframes 2\n";
    }
    lines +=
        "tap Canvas/QuestsBtn/Open\nframes 2\ndump\n"
        "tap Canvas/QuestsView/Panel/List/Content/Task1901/ClaimBtn\nframes 2\ndump\n";
    auto today = Run(lines);
    ASSERT_EQ(today.size(), 2u) << output;
    EXPECT_EQ((*Record(today[0], "1901"))["progress"], 5);
    EXPECT_TRUE((*Record(today[1], "1901"))["claimed"].get<bool>());
    EXPECT_NEAR(Amount(today[1]["diamonds"]) - Amount(today[0]["diamonds"]), 5, 1e-9);

    // The same day again: still claimed, and only the merges are listed for the day.
    auto later =
        Run("frames 2\ntap Canvas/QuestsBtn/Open\nframes 2\ndump\n", "2026-05-01T12:00:00Z");
    ASSERT_EQ(later.size(), 1u) << output;
    EXPECT_TRUE((*Record(later[0], "1901"))["claimed"].get<bool>());
    EXPECT_NEAR(Amount(later[0]["diamonds"]), Amount(today[1]["diamonds"]), 1e-9);
    ASSERT_EQ(later[0]["quests"]["daily"].size(), 1u);
    EXPECT_EQ(later[0]["quests"]["daily"][0]["id"], "1900");

    // The next day: the task is back at 0 and listed, and ten diamonds arrive.
    auto tomorrow =
        Run("frames 2\ntap Canvas/QuestsBtn/Open\nframes 2\ndump\n", "2026-05-02T12:00:00Z");
    ASSERT_EQ(tomorrow.size(), 1u) << output;
    const nlohmann::json& reset = *Record(tomorrow[0], "1901");
    EXPECT_EQ(reset["progress"], 0);
    EXPECT_FALSE(reset["claimed"].get<bool>());
    EXPECT_TRUE(tomorrow[0]["quests"]["dailyGiftTaken"].get<bool>());
    EXPECT_NEAR(Amount(tomorrow[0]["diamonds"]) - Amount(today[1]["diamonds"]), 10, 1e-9);
    EXPECT_EQ(tomorrow[0]["quests"]["daily"][1]["id"], "1901");
    EXPECT_EQ(tomorrow[0]["quests"]["daily"][1]["progress"], "0/5");
}

}  // namespace
