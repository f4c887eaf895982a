// The headless game binary, end to end: the balloon's page paid through scripted videos.

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "support/RecordWorld.h"

namespace {

std::vector<nlohmann::json> RunScript(const std::string& script) {
    testing_support::TempFolder folder;
    const std::string file = folder.File("script.txt");
    testing_support::WriteFile(file, script);
    const std::string out = folder.File("out.json");
    const std::string command = std::string(LAPDOGS_BINARY) +
                                " --headless --tutorial-done --seed 2 --data-dir " +
                                folder.File("data") + " --now 2026-12-23T10:00:00 --script " +
                                file + " > " + out + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << script;
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(testing_support::ReadFile(out));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] == '{') {
            dumps.push_back(nlohmann::json::parse(line));
        }
    }
    return dumps;
}

/// Whether a dump shows the balloon's reward as paid. With seed 2 the balloon offers the income
/// boost (the gift boxes would drop onto the board and leave no clear trace).
bool Rewarded(const nlohmann::json& dump) {
    return dump["boosts"]["buffIncome"] == 5.0 && dump["boosts"]["buffIncomeTime"] > 50.0;
}

TEST(AdScript, TheBalloonsPageIsPaidByAWatchedVideoAndNotByASkippedOne) {
    auto dumps = RunScript(
        "wait 18\n"
        "tap Ballon\n"
        "frames 1\n"
        "dump\n"
        "tap Canvas/CommonAdWindow/Panel/AdBtn\n"
        "wait 1\n"
        "dump\n"
        // Nobody said otherwise: the video ends watched after its five seconds.
        "wait 4.1\n"
        "dump\n");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["openWindows"], nlohmann::json::array({"commonAdWindow"}));
    EXPECT_EQ(dumps[0]["ad"]["balloon"]["page"]["type"], 1);
    EXPECT_FALSE(Rewarded(dumps[0]));
    EXPECT_TRUE(dumps[1]["ad"]["showing"]);
    EXPECT_TRUE(dumps[1]["ad"]["isAd"]);
    EXPECT_FALSE(Rewarded(dumps[1]));
    EXPECT_FALSE(dumps[2]["ad"]["showing"]);
    EXPECT_FALSE(dumps[2]["ad"]["isAd"]);
    EXPECT_TRUE(Rewarded(dumps[2]));
    EXPECT_EQ(dumps[2]["ad"]["balloon"]["interval"], 120.0);
    EXPECT_EQ(dumps[2]["openWindows"], nlohmann::json::array({"banner"}));

    dumps = RunScript(
        "wait 18\n"
        "tap Ballon\n"
        "tap Canvas/CommonAdWindow/Panel/AdBtn\n"
        "frames 1\n"
        "ad skip\n"
        "wait 6\n"
        "dump\n"
        "ad unavailable\n"
        "tap Canvas/CommonAdWindow/Panel/AdBtn\n"
        "wait 1\n"
        "dump\n"
        "wait 2.05\n"
        "dump\n");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_FALSE(dumps[0]["ad"]["showing"]);
    EXPECT_FALSE(dumps[0]["ad"]["isAd"]);
    EXPECT_FALSE(Rewarded(dumps[0]));
    EXPECT_EQ(dumps[0]["openWindows"], nlohmann::json::array({"commonAdWindow"}));
    // No video to be had: the loading pause, then the warning; still nothing paid.
    EXPECT_TRUE(dumps[1]["windowFlags"]["isAdLoading"]);
    EXPECT_FALSE(dumps[2]["windowFlags"]["isAdLoading"]);
    EXPECT_EQ(dumps[2]["labels"]["warning"],
              "No video right now. Please check your connection and try again.");
    EXPECT_FALSE(Rewarded(dumps[2]));
}

}  // namespace
