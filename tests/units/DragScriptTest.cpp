// The headless game binary, end to end: a script drags the first dog onto the track.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"
#include "support/RecordWorld.h"

namespace {

using testing_support::RunCommand;

TEST(DragScript, SendsTheFirstDogToRunAndPay) {
    testing_support::TempFolder data;
    const std::string script = data.File("script.txt");
    // A new player's board has a level-1 dog on block 0; level 1 runs a lap in 6 s / 1.5.
    testing_support::WriteFile(script,
                               "frames 3\n"
                               "drag 0 start\n"
                               "wait 9\n"
                               "dump\n"
                               "press 0\n"
                               "release 0\n"
                               "wait 2\n"
                               "dump\n"
                               "drag 0 9\n");
    std::string out = RunCommand(std::string(LAPDOGS_BINARY) + " --headless --seed 1" +
                                 " --now 2024-05-01T10:00:00Z --tutorial-done --data-dir " +
                                 data.Path() + "/save --assets " + LAPDOGS_ASSETS_DIR +
                                 " --script " + script + " 2>&1; echo \"exit=$?\"");

    std::size_t first = out.find('{');
    std::size_t second = out.find("\n{", first);
    ASSERT_NE(second, std::string::npos) << out;
    nlohmann::json running = nlohmann::json::parse(out.substr(first, second - first));
    nlohmann::json back =
        nlohmann::json::parse(out.substr(second + 1, out.find('\n', second + 1) - second - 1));

    ASSERT_EQ(running["runners"].size(), 1u);
    EXPECT_EQ(running["runners"][0]["level"], 1);
    EXPECT_EQ(running["runners"][0]["block"], 0);
    EXPECT_EQ(running["runners"][0]["laps"], 2);
    EXPECT_EQ(running["runners"][0]["coinsPaid"]["number"], 12);
    EXPECT_EQ(running["blocks"][0]["BuildState"], 1);
    EXPECT_EQ(running["labels"]["pathContent"], "1 / 3");

    EXPECT_TRUE(back["runners"].empty());
    EXPECT_EQ(back["blocks"][0]["BuildState"], 0);
    // Block 9 does not exist on a six-block board: the script stops naming the line.
    EXPECT_NE(out.find("line 9"), std::string::npos) << out;
    EXPECT_NE(out.find("exit=2"), std::string::npos) << out;
}

TEST(DragScript, EachDragIsDoneWhenItsLineIs) {
    testing_support::TempFolder data;
    const std::string script = data.File("script.txt");
    // Back and forth with nothing in between: the second drag finds the dog on block 1.
    testing_support::WriteFile(script, "drag 0 1\ndrag 1 0\ndrag 0 2\ndump\n");
    std::string out =
        RunCommand(std::string(LAPDOGS_BINARY) + " --headless --seed 1" +
                   " --now 2024-05-01T10:00:00Z --tutorial-done --data-dir " + data.Path() +
                   "/save --assets " + LAPDOGS_ASSETS_DIR + " --script " + script + " 2>/dev/null");
    const std::size_t first = out.find('{');
    ASSERT_NE(first, std::string::npos) << out;
    nlohmann::json state = nlohmann::json::parse(out.substr(first, out.find('\n', first) - first));
    std::vector<int> levels;
    for (const auto& block : state["blocks"]) {
        levels.push_back(block["BuildLv"].get<int>());
    }
    EXPECT_EQ(levels, (std::vector<int>{0, 0, 1, 0, 0, 0}));
}

}  // namespace
