// `lapdogs simulate` end to end: the dedicated player's first days hold the curve and keep the
// bin poorer than the track, the outputs are written, bad input (also in a sweep) is refused
// with nothing written, and the player's own data folder is left alone.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/RecordWorld.h"

namespace {

// The exit code comes back as the result, and what the binary wrote on standard error lands in
// `stderrFile`, where a test can search it for a message. The shell splits `arguments`, so paths
// in them must hold no spaces.
int RunLapdogs(const std::string& arguments, const std::string& stderrFile) {
    const std::string command =
        std::string(LAPDOGS_BINARY) + " " + arguments + " > /dev/null 2> " + stderrFile;
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not an exit code, so it has to be unpacked before it can be
    // compared with 2. A status that is no normal exit becomes -1, which matches neither the 0 nor
    // the 2 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The columns of one CSV line that the tests look at. Tests about a whole run read them from the
// last row.
struct Row {
    double seconds = 0;
    int unitLevel = 0, playerLevel = 0, ads = 0, quickBuys = 0, sold = 0;
    double soldCoins = 0, lapCoins = 0;
};

// Rows keep the order of the file. A file with nothing below its header gives an empty vector, so
// callers assert on that before they use back().
std::vector<Row> ReadCsv(const std::string& path) {
    std::vector<Row> rows;
    std::istringstream lines(testing_support::ReadFile(path));
    std::string line;
    // Drops the header line.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        Row r;
        double skip = 0;
        int blocks = 0, runners = 0;
        // The format follows the column order of the CSV: columns 2, 3, 8 and 9 all land in
        // `skip`, and `blocks` and `runners` are read only to get past them. A line counts only
        // when all 14 conversions succeed, so a cut-off line is left out. A column inserted among
        // these shifts every later field.
        if (std::sscanf(line.c_str(), "%lf,%lf,%lf,%d,%d,%d,%d,%lf,%lf,%d,%d,%d,%lf,%lf",
                        &r.seconds, &skip, &skip, &r.unitLevel, &r.playerLevel, &blocks, &runners,
                        &skip, &skip, &r.ads, &r.quickBuys, &r.sold, &r.soldCoins,
                        &r.lapCoins) == 14) {
            rows.push_back(r);
        }
    }
    return rows;
}

/// The dedicated player's first two days, seed 1, played once: two mornings, each a start of
/// its own, and five sessions a day.
class DedicatedCurve : public testing::Test {
protected:
    // googletest calls this once before the first test of the suite, so the tests share one
    // two-day run and must only read its output. The exit code is kept because each test asserts
    // it before trusting the files.
    static void SetUpTestSuite() {
        folder_ = new testing_support::TempFolder;
        exitCode_ =
            RunLapdogs("--seed 1 simulate --model dedicated --days 2 --out " + folder_->File("out"),
                       folder_->File("err.txt"));
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static std::string Out(const std::string& name) { return folder_->File("out/" + name); }

    static testing_support::TempFolder* folder_;
    static int exitCode_;
};

testing_support::TempFolder* DedicatedCurve::folder_ = nullptr;
// Starts at -1 so that a run that never happened cannot pass for a success.
int DedicatedCurve::exitCode_ = -1;

TEST_F(DedicatedCurve, ReachesDogLevelEightWithinTheFirstSession) {
    ASSERT_EQ(exitCode_, 0) << testing_support::ReadFile(folder_->File("err.txt"));
    const std::vector<Row> rows = ReadCsv(Out("dedicated.csv"));
    ASSERT_FALSE(rows.empty());
    // Stays -1 if no row gets to level 8, which the ASSERT_GT below turns into a failure of its
    // own instead of letting -1 pass the upper limit.
    double reached = -1;
    for (const Row& row : rows) {
        if (row.unitLevel >= 8) {
            reached = row.seconds;
            break;
        }
    }
    // The first session of 25 minutes is meant to bring level 8 to a player who plays it
    // through; a table edit that moves it out of that session changes the game's first day.
    ASSERT_GT(reached, 0) << "level 8 never reached";
    // The limit is 1500 simulated seconds: a first level-8 row at 1500 passes, one at 1501 fails.
    EXPECT_LE(reached, 25 * 60.0);
}

TEST_F(DedicatedCurve, SellingPaysAtMostAFifthOfWhatTheTrackPays) {
    ASSERT_EQ(exitCode_, 0) << testing_support::ReadFile(folder_->File("err.txt"));
    const std::vector<Row> rows = ReadCsv(Out("dedicated.csv"));
    ASSERT_FALSE(rows.empty());
    const Row& end = rows.back();
    // Without lap income the comparison below would hold for 0 against 0 and prove nothing. With
    // 1000 lap coins, up to 200 coins from sales pass.
    ASSERT_GT(end.lapCoins, 0);
    // The bin takes dogs to make room; it must never be the better income.
    EXPECT_LE(end.soldCoins, 0.2 * end.lapCoins)
        << end.sold << " dogs sold for " << end.soldCoins << " against " << end.lapCoins;
}

TEST_F(DedicatedCurve, WritesTheSeriesTheSummaryAndTheCharts) {
    ASSERT_EQ(exitCode_, 0);
    const std::vector<Row> rows = ReadCsv(Out("dedicated.csv"));
    ASSERT_GE(rows.size(), 100u);
    // Two days are 172800 seconds; the last row may lie up to 10 seconds to either side.
    EXPECT_NEAR(rows.back().seconds, 2 * 86400, 10);
    EXPECT_GT(rows.back().playerLevel, 1);
    // The balloon and the boosts offered videos, and the dedicated player watched them.
    EXPECT_GT(rows.back().ads, 0);
    EXPECT_GT(rows.back().quickBuys, 0);
    // Asleep at night: nothing is written between bedtime and the next morning.
    for (const Row& row : rows) {
        // Seconds since the start of the simulated day: a row at 100000 gives 13600 and passes.
        // The waking day ends at 57600, with 10 seconds of slack. The second condition admits a
        // closing row just before the end of the run, such as 172799, whose time of day is 86399.
        const double ofDay = std::fmod(row.seconds, 86400);
        EXPECT_TRUE(ofDay <= 16 * 3600 + 10 || row.seconds >= 2 * 86400 - 1) << row.seconds;
    }
    const std::string summary = testing_support::ReadFile(Out("summary.md"));
    EXPECT_NE(summary.find("| dedicated |"), std::string::npos) << summary;
    for (const char* chart : {"balance-levels.png", "balance-income.png"}) {
        // file_size throws for a missing chart, which googletest reports as a failure; the size
        // limit catches a file that is empty or nearly so.
        EXPECT_GT(std::filesystem::file_size(Out(chart)), 1000u) << chart;
    }
}

// One refused command line. `name` becomes the test's suffix, each "@" in `arguments` stands for
// the test's temporary folder, and `message` is a piece of text the error output must contain.
struct BadInput {
    const char* name;
    std::string arguments;
    const char* message;
    // googletest finds this by argument lookup and prints the command line for a failing case.
    friend void PrintTo(const BadInput& input, std::ostream* out) { *out << input.arguments; }
};

class SimulateBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(SimulateBadInput, IsRefusedWithExitCodeTwo) {
    testing_support::TempFolder folder;
    testing_support::WriteFile(folder.File("file"), "not a folder");
    // Sweep files, each wrong in one way; "good.json" is right.
    const std::string models = R"("seeds": [1], "models": ["dedicated"], )";
    // `models` and `shipped` are the valid parts the sweep files share, so that each file fails
    // for its own single reason.
    const std::string shipped = R"("variants": [{"name": "shipped"}])";
    testing_support::WriteFile(folder.File("good.json"),
                               "{\"hours\": 0.01, " + models + shipped + "}");
    testing_support::WriteFile(folder.File("notjson.json"), "{\"hours\": 0.01, seeds");
    testing_support::WriteFile(
        folder.File("model.json"),
        R"({"hours": 0.01, "seeds": [1], "models": ["greedy"], )" + shipped + "}");
    testing_support::WriteFile(
        folder.File("seed.json"),
        R"({"hours": 0.01, "seeds": [0], "models": ["idle"], )" + shipped + "}");
    testing_support::WriteFile(
        folder.File("column.json"),
        "{\"hours\": 0.01, " + models +
            R"("variants": [{"name": "v", "set": [{"table": "BuildInfo", "column": "Prise", "value": 1}]}]})");
    testing_support::WriteFile(
        folder.File("table.json"),
        "{\"hours\": 0.01, " + models +
            R"("variants": [{"name": "v", "set": [{"table": "BuildInfos", "column": "Price", "value": 1}]}]})");
    // Three values fit the three rows 39 to 41, so only the range itself is wrong for a table of
    // 40 rows.
    testing_support::WriteFile(
        folder.File("rows.json"),
        "{\"hours\": 0.01, " + models +
            R"("variants": [{"name": "v", "set": [{"table": "BuildInfo", "column": "Price", "rows": "39-41", "values": [1, 2, 3]}]}]})");
    testing_support::WriteFile(folder.File("name.json"), "{\"hours\": 0.01, " + models +
                                                             R"("variants": [{"name": "../up"}]})");
    std::string arguments = GetParam().arguments;
    // Each pass replaces the first "@" left and searches again from the front, so the folder's
    // path must not contain one.
    for (std::size_t at; (at = arguments.find("@")) != std::string::npos;) {
        arguments.replace(at, 1, folder.File(""));
    }
    EXPECT_EQ(RunLapdogs(arguments, folder.File("err.txt")), 2);
    const std::string error = testing_support::ReadFile(folder.File("err.txt"));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    // Nothing half-written: the output folder holds nothing.
    const std::filesystem::path out = folder.File("out");
    // A refused run may leave the folder uncreated or create it empty; both pass.
    if (std::filesystem::is_directory(out)) {
        EXPECT_TRUE(std::filesystem::is_empty(out));
    }
}

// The lambda names each case after its `name`, so names must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulateBadInput,
    testing::Values(
        BadInput{"UnknownModel", "simulate --model greedy --hours 1 --out @out", "unknown model"},
        BadInput{"NegativeHours", "simulate --hours -1 --out @out", "span"},
        BadInput{"NoSpan", "simulate --out @out", "span"},
        BadInput{"AbsurdSpan", "simulate --days 5000 --out @out", "span"},
        BadInput{"NotANumber", "simulate --hours soon --out @out", "--hours"},
        BadInput{"OutputIsAFile", "simulate --hours 1 --out @file", "output folder"},
        BadInput{"NoSweepFile", "simulate --sweep @missing.json --out @out", "cannot read"},
        BadInput{"SweepNotJson", "simulate --sweep @notjson.json --out @out", "not JSON"},
        BadInput{"SweepUnknownModel", "simulate --sweep @model.json --out @out", "unknown model"},
        BadInput{"SweepBadSeed", "simulate --sweep @seed.json --out @out", "seed"},
        BadInput{"SweepUnknownColumn", "simulate --sweep @column.json --out @out",
                 "no column Prise"},
        BadInput{"SweepUnknownTable", "simulate --sweep @table.json --out @out",
                 "no table BuildInfos"},
        BadInput{"SweepRowsPastTheTable", "simulate --sweep @rows.json --out @out", "40 rows"},
        BadInput{"SweepVariantNameIsAPath", "simulate --sweep @name.json --out @out", "name"},
        BadInput{"SweepOutputIsAFile", "simulate --sweep @good.json --out @file", "output folder"}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

TEST(Simulate, LeavesThePlayersOwnDataFolderAlone) {
    testing_support::TempFolder home;
    const std::string arguments = "simulate --hours 0.01 --out " + home.File("out");
    // With XDG_DATA_HOME unset, the default data folder falls under HOME, which points at the
    // temporary folder, so a stray write would show up there.
    const std::string command = "env -u XDG_DATA_HOME HOME=" + home.File("") + " " +
                                std::string(LAPDOGS_BINARY) + " " + arguments + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(home.File(".local/share/lapdogs")));
    // Shows that the run really produced output, so the missing data folder is not just the result
    // of a run that did nothing.
    EXPECT_TRUE(std::filesystem::exists(home.File("out/dedicated.csv")));
}

}  // namespace
