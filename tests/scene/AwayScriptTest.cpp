// The headless game binary, end to end, for a returning player: gift boxes dropping and
// opening, and the offline window after time away.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "platform/desktop/SqliteSettingsStore.h"
#include "platform/services/IClock.h"
#include "support/RecordWorld.h"

namespace {

/// The script's start on the virtual clock.
constexpr const char* Now = "2026-12-23T10:00:00Z";
const std::int64_t NowSeconds = platform::IClock::ToSeconds({2026, 12, 23, 10, 0, 0});

/// A returning player who finished the tutorial and earns (10, 2) a second, last seen now.
void SeedReturningPlayer(const std::string& dataFolder) {
    std::filesystem::create_directories(dataFolder);
    platform::SqliteSettingsStore store(dataFolder + "/settings.db");
    store.SetInt("NewPlayer", 1);
    store.SetString("IncomeSecond", "10");
    store.SetInt("IncomeSecondUnit", 2);
    store.SetString("LoginTime", std::to_string(NowSeconds));
    store.SetFloat("ONLINETIME", 0);
    store.Save();
}

/// Runs the binary on the script and returns the dumps it printed, in order.
std::vector<nlohmann::json> RunScript(const testing_support::TempFolder& folder,
                                      const std::string& assets, const std::string& lines) {
    const std::string script = folder.File("script.txt");
    testing_support::WriteFile(script, lines);
    const std::string command = std::string(LAPDOGS_BINARY) + " --headless --seed 5 --now " + Now +
                                " --data-dir " + folder.File("save") + " --assets " + assets +
                                " --script " + script + " 2>/dev/null";
    std::vector<nlohmann::json> dumps;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        return dumps;
    }
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        out.append(buffer, n);
    }
    EXPECT_EQ(::pclose(pipe), 0) << out;
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.front() == '{') {
            dumps.push_back(nlohmann::json::parse(line));
        }
    }
    return dumps;
}

bool Opened(const nlohmann::json& dump) {
    for (const auto& window : dump["openWindows"]) {
        if (window == "OfflineWindow") {
            return true;
        }
    }
    return false;
}

TEST(AwayScript, AReturningPlayersBoardGetsABoxWithinTheDropIntervalThatOpensIntoAUnit) {
    testing_support::TempFolder folder;
    SeedReturningPlayer(folder.File("save"));
    auto dumps = RunScript(folder, LAPDOGS_ASSETS_DIR,
                           "frames 2\n"
                           "wait 10.1\n"
                           "dump\n"
                           "press 1\n"
                           "release 1\n"
                           "wait 1.1\n"
                           "dump\n");
    ASSERT_EQ(dumps.size(), 2u);
    const auto& dropped = dumps[0]["blocks"][1];
    ASSERT_FALSE(dropped["box"].is_null()) << dumps[0]["blocks"].dump();
    EXPECT_EQ(dropped["box"]["type"], "box_normal");
    EXPECT_EQ(dropped["BuildLv"], 1);
    const auto& opened = dumps[1]["blocks"][1];
    EXPECT_TRUE(opened["box"].is_null());
    EXPECT_EQ(opened["BuildLv"], 1);
}

TEST(AwayScript, TwoHoursFortyAwayOpensTheWindowTwiceADayInItsBracketPayingTheBaseEachTime) {
    testing_support::TempFolder folder;
    // The example brackets: 1 to 4 hours twice a day, 5 to 24 hours once.
    const std::string assets = folder.File("assets");
    std::filesystem::copy(LAPDOGS_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    testing_support::WriteFile(
        assets + "/config/OfflineInfo.xml",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<OfflineInfo>"
        "<Offline1><MinTime>1</MinTime><MaxTime>4</MaxTime><Multiple>2</Multiple></Offline1>"
        "<Offline2><MinTime>5</MinTime><MaxTime>24</MaxTime><Multiple>1</Multiple></Offline2>"
        "</OfflineInfo>\n");
    SeedReturningPlayer(folder.File("save"));
    auto dumps = RunScript(folder, assets,
                           "frames 2\n"
                           "dump\n"
                           "background 9600\n"
                           "dump\n"
                           "tap Canvas/OfflineWindow/Panel/Close\n"
                           "background 9600\n"
                           "dump\n"
                           "tap Canvas/OfflineWindow/Panel/Claim\n"
                           "background 9600\n"
                           "dump\n");
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_FALSE(Opened(dumps[0]));
    const bool expected[] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
        const auto& dump = dumps[std::size_t(i) + 1];
        EXPECT_EQ(Opened(dump), expected[i]) << "return " << i + 1;
        EXPECT_NEAR(dump["offline"]["offLineTimeSec"].get<double>(), 9600, 1);
    }
    // 10 000 × 0.15 × 9 600 seconds = 14.4 M, shown while open, paid at each close.
    EXPECT_EQ(dumps[1]["offline"]["incomeText"], "14,400K");
    const double coins = dumps[3]["coins"]["number"].get<double>() *
                         std::pow(1000.0, dumps[3]["coins"]["units"].get<int>() - 1);
    EXPECT_NEAR(coins, 2 * 1.44e7, 2 * 1500.0);
}

}  // namespace

namespace {

// A box cannot be carried: a drag from its block ends the script with a message naming the
// line, as any line that cannot run does, and the box is still there to open.
TEST(AwayScript, ADragFromAGiftBoxStopsTheScriptWithItsLine) {
    testing_support::TempFolder folder;
    SeedReturningPlayer(folder.File("save"));
    const std::string script = folder.File("script.txt");
    testing_support::WriteFile(script, "frames 2\nwait 10.1\ndrag 1 3\n");
    const std::string errors = folder.File("errors.txt");
    const std::string command = std::string(LAPDOGS_BINARY) + " --headless --seed 5 --now " + Now +
                                " --data-dir " + folder.File("save") + " --script " + script +
                                " >/dev/null 2>" + errors;
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "the game did not end by itself";
    // The exit status of a script that stopped at a line.
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string said = testing_support::ReadFile(errors);
    EXPECT_NE(said.find("line 3"), std::string::npos) << said;
    EXPECT_NE(said.find("gift box"), std::string::npos) << said;
}

}  // namespace
