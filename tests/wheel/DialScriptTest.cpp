// The headless game binary spins the wheel from a script: diamond spins over seeded draws,
// each paying the prize the dump names, an ad spin, and the ad spin back 8 hours later.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/SqliteSettingsStore.h"
#include "support/HeadlessRun.h"
#include "support/RecordWorld.h"

namespace {

using testing_support::Amount;

/// A player with a level-12 dog, 100 diamonds and 250 coins a second, saved in a data folder
/// the binary then plays a script in.
class DialScript : public ::testing::Test {
protected:
    // Seeds the settings database the binary will load. The store is local to this method, so it
    // has gone out of scope before a test calls Run.
    void SetUp() override {
        const std::string save = data.Path() + "/save";
        // SQLite does not create missing folders, so this one has to exist before the store is
        // opened.
        ASSERT_EQ(std::system(("mkdir -p " + save).c_str()), 0);
        platform::SqliteSettingsStore store(save + "/settings.db");
        store.SetInt("GetMaxBuildLv", 12);
        store.SetInt("Level", 10);
        // Fourteen spins at 5 diamonds cost 70, so 100 pay for them all even if no draw returns
        // diamonds.
        store.SetString("Diamond", "100");
        store.SetInt("DiamondUnit", 1);
        store.SetString("IncomeSecond", "250");
        store.SetInt("IncomeSecondUnit", 1);
        store.SetInt("NewPlayer", 1);
        // The same moment as the start time given in Run, so no time away has built up when the
        // script begins.
        store.SetString("LoginTime", "1777629600");
        store.Save();
    }

    // Keeps the raw output in a member so that a failed check can print it.
    std::vector<nlohmann::json> Run(const std::string& lines, int seed) {
        output = testing_support::RunSavedScript(data, lines, seed, "2026-05-01T10:00:00Z");
        return testing_support::Dumps(output);
    }

    testing_support::TempFolder data;
    std::string output;
};

TEST_F(DialScript, DiamondSpinsPayTheDrawnPrizeThenAnAdSpinComesBackAfterEightHours) {
    constexpr int Spins = 14;
    std::string lines = "frames 2\ntap Canvas/Spin\nframes 1\ndump\n";
    for (int i = 0; i < Spins; ++i) {
        // The wait outlasts the 3-second turn, and the dump is taken before OkBtn dismisses the
        // prize.
        lines +=
            "tap Canvas/DialView/Panel/BuyBtn\nwait 3.1\ndump\n"
            "tap Canvas/CongratulationView/Panel/Reward/OkBtn\n";
    }
    lines +=
        "tap Canvas/DialView/Panel/AdsBtn\nad complete\nwait 3.1\ndump\n"
        "tap Canvas/CongratulationView/Panel/Reward/OkBtn\n"
        "background 28800\nframes 2\ndump\n";
    const auto dumps = Run(lines, 1);
    // One dump on opening, one after each of the 15 spins and one after the 8 hours: 17.
    ASSERT_EQ(dumps.size(), std::size_t(Spins + 3)) << output;
    EXPECT_NE(output.find("exit=0"), std::string::npos) << output;

    std::set<std::string> kinds;
    for (int i = 1; i <= Spins + 1; ++i) {
        const auto& before = dumps[std::size_t(i - 1)];
        const auto& after = dumps[std::size_t(i)];
        const auto& prize = after["dial"]["lastPrize"];
        ASSERT_TRUE(prize.is_object()) << "spin " << i;
        const std::string type = prize["RewardType"];
        const int num = std::stoi(prize["RewardNum"].get<std::string>());
        kinds.insert(type);
        const bool byAd = i == Spins + 1;
        const double cost = byAd ? 0 : 5;
        // Adding the cost back leaves the prize alone: going from 100 to 115 gives 15 + 5 = 20,
        // from 100 to 95 gives 0.
        const double diamonds = Amount(after["diamonds"]) - Amount(before["diamonds"]) + cost;
        EXPECT_DOUBLE_EQ(diamonds, type == "5" ? num : 0) << "spin " << i;
        const double coins = Amount(after["coins"]) - Amount(before["coins"]);
        if (type == "1") {
            EXPECT_NEAR(coins, 250.0 * 3600 * num, 1000) << "spin " << i;
        }
        // The sizes are unsigned, so a queue that shrank would wrap to a huge number and fail the
        // check.
        const auto boxes = after["boxQueue"].size() - before["boxQueue"].size();
        EXPECT_EQ(boxes, type == "2" ? 4u : 0u) << "spin " << i;
        // isRotate is true while the wheel is at rest and may be spun; false means it is turning.
        EXPECT_TRUE(after["dial"]["isRotate"]);
        EXPECT_EQ(after["dial"]["pendingSector"], -1);
    }
    // The seeded draws of this run reach every kind of prize.
    EXPECT_EQ(kinds, (std::set<std::string>{"1", "2", "3", "4", "5"}));

    const auto& adSpin = dumps[std::size_t(Spins + 1)];
    EXPECT_EQ(adSpin["dial"]["adsCount"], 2);
    EXPECT_EQ(adSpin["dial"]["adsCountText"], "(2/3)");
    EXPECT_TRUE(adSpin["dial"]["nextFreeTimeShown"]);
    const std::string timer = adSpin["dial"]["nextFreeTime"];
    // The last digit is left open: the timer has run for about 3 seconds, and the exact second
    // depends on the frames stepped.
    EXPECT_EQ(timer.rfind("Next Free Spin 07:59:5", 0), 0u) << timer;

    const auto& later = dumps.back();
    EXPECT_EQ(later["dial"]["adsCount"], 3);
    EXPECT_EQ(later["dial"]["storedAdsCount"], 3);
    EXPECT_FALSE(later["dial"]["nextFreeTimeShown"]);
}

}  // namespace
