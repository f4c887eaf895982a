// An hour of a full board played frame by frame, checked against the outcome the game has
// always had: the engine and the renderer are made faster now and then, and a faster frame
// must run the same race. The figures were recorded from the game; a change to the rules or
// the tables that is meant to change them records them again.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/ManagerBlock.h"
#include "game/ManagerUserInfo.h"
#include "scene/dump/StateDump.h"
#include "support/MainSceneWorld.h"

using testing_support::MainSceneWorld;

namespace {

struct HourCase {
    const char* name;
    bool speedBoost;      // the speed boost runs all hour (the runners' trails show)
    const char* outcome;  // laps of each runner, balances and experience after the hour
};

/// Fifteen blocks, each with a running unit of levels 1 to 15, at player level 43.
void SeedFullBoard(bool speedBoost) {
    ManagerBlock::LoadBlockInfoXml();
    for (int i = 0; i < 15; ++i) {
        ModelBlock record;
        record.BlockId = i;
        record.BuildId = "1";
        record.BuildLv = i + 1;
        record.BuildState = 1;
        ManagerBlock::SetBlockXmlData(record);
    }
    ManagerBlock::Reset();
    ManagerUserInfo::SetDataByKey("Level", 43);
    ManagerUserInfo::SetDataByKey("GetMaxBuildLv", 15);
    if (speedBoost) {
        ManagerUserInfo::SetDataByKey("SpeedBuffTime", 1e9f);
    }
}

/// What an hour comes to, as one line of JSON.
std::string Outcome(engine::Scene& scene) {
    const nlohmann::json dump = DumpMainScene(scene);
    nlohmann::json laps = nlohmann::json::array();
    for (const auto& runner : dump["runners"]) {
        laps.push_back(runner["laps"]);
    }
    nlohmann::json outcome = {{"laps", laps},
                              {"coins", dump["coins"]},
                              {"diamonds", dump["diamonds"]},
                              {"boxQueue", dump["boxQueue"]},
                              {"coinLabel", dump["labels"]["coins"]},
                              {"level", dump["level"]},
                              {"exp", dump["exp"]},
                              {"allExp", dump["allExp"]}};
    return outcome.dump();
}

class FullBoardHour : public ::testing::TestWithParam<HourCase> {};

TEST_P(FullBoardHour, RunsTheSameLapsAndEndsWithTheSameBalances) {
    const HourCase& c = GetParam();
    MainSceneWorld world;
    SeedFullBoard(c.speedBoost);
    world.Start();
    world.driver->WaitSeconds(3600);
    EXPECT_EQ(Outcome(*world.scene), c.outcome);
}

const HourCase HourCases[] = {
    {"Walking", false,
     R"({"allExp":0,"boxQueue":[],"coinLabel":"176,830K",)"
     R"("coins":{"number":176829.9334094154,"text":"176,830K","units":2},)"
     R"("diamonds":{"number":0.0,"text":"0","units":1},"exp":0,)"
     R"("laps":[899,870,857,830,818,794,782,760,750,729,720,701,692,675,658],"level":43})"},
    {"SpeedBoost", true,
     R"({"allExp":0,"boxQueue":[],"coinLabel":"707,381K",)"
     R"("coins":{"number":707387.8348350301,"text":"707,388K","units":2},)"
     R"("diamonds":{"number":0.0,"text":"0","units":1},"exp":0,)"
     R"("laps":[3599,3483,3427,3322,3272,3175,3129,3041,2999,2918,2879,2804,2768,2699,2633],)"
     R"("level":43})"},
};

INSTANTIATE_TEST_SUITE_P(Recorded, FullBoardHour, ::testing::ValuesIn(HourCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
