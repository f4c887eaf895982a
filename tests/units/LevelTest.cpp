// Levels and experience: what one merge's experience does to the player level, the board and
// the track.
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "core/GlobalKeyValue.h"
#include "units/BoardWorld.h"

using units_support::BoardWorld;

namespace {

int UserCell(int level, const char* column) {
    return GlobalKeyValue::GetIntDataByKey(
        GlobalKeyValue::GetXmlDataByKey("UserInfo", "User" + std::to_string(level)), column, 0);
}

/// Seeds a board of exactly the blocks the level has, and the level with its experience.
void SeedLevel(BoardWorld& world, int level, int exp) {
    GlobalKeyValue::LoadDataXml("UserInfo");
    std::vector<units_support::Stored> blocks(std::size_t(UserCell(level, "MaxBuild")));
    world.SeedBlocks(blocks);
    world.SetInt("Level", level);
    world.SetInt("Exp", exp);
}

struct LevelCase {
    const char* name;
    int level, exp, gain;
    int wantLevel, wantExp;
    std::vector<std::string> wantEvents;
    int wantNewBlocks, wantNewMarkers;
};

class LevelUp : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelUp, AddsTheMergeExperienceAndRisesOneLevelAtMost) {
    const LevelCase& c = GetParam();
    BoardWorld world;
    SeedLevel(world, c.level, c.exp);
    world.Start();
    std::vector<std::string> events;
    DataManager::attributionEvent = [&](std::string_view name, std::string_view value) {
        EXPECT_EQ(value, "1");
        events.emplace_back(name);
    };
    const std::size_t blocksBefore = world.board().Blocks.size();
    const std::size_t markersBefore = world.loop().paths.size();
    const int allExpBefore = DataManager::allExp;

    world.loop().RefreshLevelData(c.gain, false);

    EXPECT_EQ(DataManager::lv, c.wantLevel);
    EXPECT_EQ(DataManager::exp, c.wantExp);
    EXPECT_EQ(DataManager::allExp, allExpBefore + c.gain);
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("Level"), c.wantLevel);
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("Exp"), c.wantExp);
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("AllExp"), allExpBefore + c.gain);
    EXPECT_EQ(events, c.wantEvents);
    EXPECT_EQ(world.hud().playerLvText->text(), std::to_string(c.wantLevel));
    EXPECT_EQ(int(world.board().Blocks.size() - blocksBefore), c.wantNewBlocks);
    EXPECT_EQ(int(world.loop().paths.size() - markersBefore), c.wantNewMarkers);
    EXPECT_EQ(DataManager::roleMaxNum, UserCell(c.wantLevel, "MaxBuildPlay") + 2);
    EXPECT_EQ(world.hud().pathContent->text(), "0 / " + std::to_string(DataManager::roleMaxNum));
    int need = UserCell(c.wantLevel, "Exp");
    EXPECT_FLOAT_EQ(world.hud().expImg->fillAmount(),
                    std::min(1.0f, float(c.wantExp) / float(need)));
    // New blocks are empty and saved at once.
    for (int i = int(blocksBefore); i < int(world.board().Blocks.size()); ++i) {
        ModelBlock record = world.RecordOnDisk(i);
        EXPECT_EQ(record.BlockId, i);
        EXPECT_EQ(record.BuildId, "0");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelUp,
    ::testing::Values(
        // Level 4 asks 25: 20 + 10 rises to 5 with 5 left over, and level 5 is reported.
        LevelCase{"SurplusCarriesOver", 4, 20, 10, 5, 5, {"userlevel_5"}, 0, 0},
        // Far more than two levels' worth still rises one level.
        LevelCase{"OneLevelPerMerge", 1, 0, 100, 2, 94, {}, 0, 0},
        LevelCase{"NotEnoughStays", 2, 0, 3, 2, 3, {}, 0, 0},
        // Level 2 has six blocks and level 3 seven.
        LevelCase{"NewBlockWhenTheBoardGrows", 2, 0, 9, 3, 0, {}, 1, 0},
        // Level 4 has a runner place more than level 3; it is not reported (below 5).
        LevelCase{"NewPlaceAddsAMarker", 3, 0, 15, 4, 0, {}, 0, 1},
        LevelCase{"Level30IsReported", 29, 1000, 21000, 30, 1000, {"userlevel_30"}, 1, 0},
        LevelCase{"Level31IsNotReported", 30, 0, 24000, 31, 0, {}, 0, 0},
        LevelCase{"TopLevelOnlyGathers", 50, 0, 1000000, 50, 1000000, {}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelUp, CapacityGrowingByTwoAddsOneMarker) {
    // A copy of the game data where level 5 has two runner places more than level 4.
    testing_support::TempFolder data;
    std::filesystem::copy(LAPDOGS_ASSETS_DIR, data.Path(),
                          std::filesystem::copy_options::recursive);
    std::string table = testing_support::ReadFile(data.Path() + "/config/UserInfo.xml");
    std::size_t row = table.find("<User5>");
    std::size_t cell = table.find("<MaxBuildPlay>2</MaxBuildPlay>", row);
    ASSERT_NE(cell, std::string::npos);
    table.replace(cell, std::string_view("<MaxBuildPlay>2").size(), "<MaxBuildPlay>4");
    testing_support::WriteFile(data.Path() + "/config/UserInfo.xml", table);

    BoardWorld world(data.Path());
    SeedLevel(world, 4, 0);
    world.Start();
    ASSERT_EQ(DataManager::roleMaxNum, 4);
    ASSERT_EQ(world.loop().paths.size(), 4u);

    world.loop().RefreshLevelData(25, false);

    EXPECT_EQ(DataManager::lv, 5);
    EXPECT_EQ(DataManager::roleMaxNum, 6);
    ASSERT_EQ(world.loop().paths.size(), 5u);
    EXPECT_EQ(world.loop().paths.back()->transform().localPosition(),
              (engine::Vector3{0, 1, 0.4f * 5}));
    EXPECT_EQ(world.hud().pathCapacity->transform().localPosition(),
              (engine::Vector3{-3.75f, -0.8f, -0.2f * 6}));
    EXPECT_EQ(world.hud().pathContent->text(), "0 / 6");
}

TEST(LevelUp, AMergeBringsTheLevelUpWithItsNewBlock) {
    BoardWorld world;
    // Level 2 asks 9; a merge of two level-1 units is worth 1.
    SeedLevel(world, 2, 8);
    ManagerBlock::LoadBlockInfoXml();
    for (int i : {0, 1}) {
        ModelBlock unit;
        unit.BlockId = i;
        unit.BuildId = "1";
        unit.BuildLv = 1;
        ManagerBlock::SetBlockXmlData(unit);
    }
    ManagerBlock::Reset();
    world.Start();

    world.Drag(0, "1");

    EXPECT_EQ(world.LevelOn(1), 2);
    EXPECT_EQ(DataManager::lv, 3);
    EXPECT_EQ(DataManager::exp, 0);
    EXPECT_EQ(world.board().Blocks.size(), 7u);
    EXPECT_EQ(world.RecordOnDisk(6).BuildId, "0");
}

}  // namespace
