// `lapdogs simulate` end to end: the active player's first minutes hold the curve, the outputs
// are written, bad input is refused, and the player's own data folder is left alone.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/RecordWorld.h"

namespace {

// Runs the binary through the shell, dropping its standard output and keeping its errors in
// `stderrFile` for the tests to search or quote. Both strings are pasted in unquoted, so a path
// with a space in it would split into two arguments.
int RunLapdogs(const std::string& arguments, const std::string& stderrFile) {
    const std::string command =
        std::string(LAPDOGS_BINARY) + " " + arguments + " > /dev/null 2> " + stderrFile;
    const int status = std::system(command.c_str());
    // `std::system` returns a wait status rather than the exit code, so it has to be unpacked. The
    // -1 for a run that did not exit normally can match neither the 0 nor the 2 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Row {
    double seconds = 0;
    int unitLevel = 0, playerLevel = 0, ads = 0;
};

// Lines that do not parse are skipped without an error, so callers check the number of rows before
// relying on them.
std::vector<Row> ReadCsv(const std::string& path) {
    std::vector<Row> rows;
    std::istringstream lines(testing_support::ReadFile(path));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        Row r;
        double skip = 0;
        int blocks = 0, runners = 0;
        // The count must be 10 because the columns read into throwaway variables are counted too.
        // A column inserted before the tenth shifts the fields; text after the tenth is ignored.
        if (std::sscanf(line.c_str(), "%lf,%lf,%lf,%d,%d,%d,%d,%lf,%lf,%d", &r.seconds, &skip,
                        &skip, &r.unitLevel, &r.playerLevel, &blocks, &runners, &skip, &skip,
                        &r.ads) == 10) {
            rows.push_back(r);
        }
    }
    return rows;
}

/// The first twenty minutes of game time of the active player, seed 1, played once.
class ActiveCurve : public testing::Test {
protected:
    // One run serves every test of the suite. Its exit code is only stored here, and each test
    // asserts it before reading the outputs.
    static void SetUpTestSuite() {
        folder_ = new testing_support::TempFolder;
        exitCode_ = RunLapdogs("--seed 1 simulate --model active --hours 0.34 --out " + folder_->File("out"),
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

testing_support::TempFolder* ActiveCurve::folder_ = nullptr;
int ActiveCurve::exitCode_ = -1;

TEST_F(ActiveCurve, ReachesDogLevelEightWithinItsBand) {
    ASSERT_EQ(exitCode_, 0) << testing_support::ReadFile(folder_->File("err.txt"));
    const std::vector<Row> rows = ReadCsv(Out("active.csv"));
    ASSERT_FALSE(rows.empty());
    double reached = -1;
    for (const Row& row : rows) {
        // At least 8 rather than exactly 8, since the level may rise by more than one between two
        // rows.
        if (row.unitLevel >= 8) {
            reached = row.seconds;
            break;
        }
    }
    // The first session is meant to bring level 8 in about a quarter of an hour to a player who
    // never stops looking; a table edit that moves it out of 12 to 18 minutes changes it.
    ASSERT_GT(reached, 0) << "level 8 never reached in twenty minutes";
    // The band is 720 to 1080 seconds, while the run lasts 0.34 h = 1224 seconds, so a somewhat
    // late arrival still shows its time in the failure.
    EXPECT_GE(reached, 12 * 60.0);
    EXPECT_LE(reached, 18 * 60.0);
}

TEST_F(ActiveCurve, WritesTheSeriesTheSummaryAndTheCharts) {
    ASSERT_EQ(exitCode_, 0);
    const std::vector<Row> rows = ReadCsv(Out("active.csv"));
    ASSERT_GE(rows.size(), 100u);
    EXPECT_NEAR(rows.back().seconds, 0.34 * 3600, 10);
    EXPECT_GT(rows.back().playerLevel, 1);
    // The balloon and the boosts offered videos, and the active player watched them.
    EXPECT_GT(rows.back().ads, 0);
    const std::string summary = testing_support::ReadFile(Out("summary.md"));
    EXPECT_NE(summary.find("| active |"), std::string::npos) << summary;
    // `file_size` throws when the chart is missing, which also fails the test.
    for (const char* chart : {"balance-levels.png", "balance-income.png"}) {
        EXPECT_GT(std::filesystem::file_size(Out(chart)), 1000u) << chart;
    }
}

// `name` becomes part of the test's name, so it must be unique and alphanumeric; '@' in
// `arguments` stands for the case's temporary folder.
struct BadInput {
    const char* name;
    std::string arguments;
    const char* message;
    friend void PrintTo(const BadInput& input, std::ostream* out) { *out << input.arguments; }
};

class SimulateBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(SimulateBadInput, IsRefusedWithExitCodeTwo) {
    testing_support::TempFolder folder;
    testing_support::WriteFile(folder.File("file"), "not a folder");
    std::string arguments = GetParam().arguments;
    // Searches from the start after each replacement, so the folder's path must not contain '@'
    // itself or the loop would never end.
    for (std::size_t at; (at = arguments.find("@")) != std::string::npos;) {
        arguments.replace(at, 1, folder.File(""));
    }
    EXPECT_EQ(RunLapdogs(arguments, folder.File("err.txt")), 2);
    const std::string error = testing_support::ReadFile(folder.File("err.txt"));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimulateBadInput,
    testing::Values(
        BadInput{"UnknownModel", "simulate --model greedy --hours 1 --out @out", "unknown model"},
        BadInput{"NegativeHours", "simulate --hours -1 --out @out", "span"},
        BadInput{"NoSpan", "simulate --out @out", "span"},
        BadInput{"AbsurdSpan", "simulate --days 5000 --out @out", "span"},
        BadInput{"NotANumber", "simulate --hours soon --out @out", "--hours"},
        BadInput{"OutputIsAFile", "simulate --hours 1 --out @file", "output folder"}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// HOME points to a temporary folder and XDG_DATA_HOME is unset, as it would take precedence over
// `.local/share` under HOME.
TEST(Simulate, LeavesThePlayersOwnDataFolderAlone) {
    testing_support::TempFolder home;
    const std::string arguments = "simulate --hours 0.01 --out " + home.File("out");
    const std::string command = "env -u XDG_DATA_HOME HOME=" + home.File("") + " " +
                                std::string(LAPDOGS_BINARY) + " " + arguments +
                                " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(home.File(".local/share/lapdogs")));
    // Shows that the run really produced output, without which the missing data folder would prove
    // nothing.
    EXPECT_TRUE(std::filesystem::exists(home.File("out/active.csv")));
}

}  // namespace
