/*
 * Checks how the game's central state is built from config tables and the stored user record, and
 * how it is written back. The fixture puts small XML tables into in-memory assets and a scripted
 * random source into the services; a test stores values through ManagerUserInfo, calls an Init or
 * Set method of DataManager and reads its static fields. Tables and stored values must be in place
 * before the Init call that reads them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ManagerBlock.h"
#include "core/ModelBuff.h"
#include "core/ModelBuild.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "platform/services/IRandom.h"
#include "support/RecordWorld.h"

using testing_support::RecordWorld;

namespace {

/// Draws whatever the test says next.
class FixedRandom final : public platform::IRandom {
public:
    // Returns `next` even when it lies outside the asked range, and keeps the bounds so that a
    // test can check what was asked for.
    int Range(int minInclusive, int maxExclusive) override {
        lastMin = minInclusive;
        lastMax = maxExclusive;
        return next;
    }
    float RangeFloat(float minInclusive, float) override { return minInclusive; }
    int next = 1;
    int lastMin = 0;
    int lastMax = 0;
};

// Small tables with a few deliberately odd rows; the expected numbers in the tests below come from
// here.
void PutTables(platform::MemoryAssets& assets) {
    assets.Put("config/UserInfo", R"(<UserInfo>
  <User1><Exp>10</Exp><MaxBuild>6</MaxBuild><MaxBuildPlay>2</MaxBuildPlay></User1>
  <User2><Exp>20</Exp><MaxBuild>7</MaxBuild><MaxBuildPlay>3</MaxBuildPlay></User2>
  <User3><Exp>30</Exp><MaxBuild>8</MaxBuild><MaxBuildPlay>4</MaxBuildPlay></User3>
</UserInfo>)");
    // Build3 has an unlock level that is not a number, for the test that keeps the old limit.
    // Build4 unlocks level 2, which is the limit expected once level 4 has been reached.
    assets.Put("config/BuildInfo", R"(<BuildInfo>
  <Build1><BuildID>1</BuildID><BuildLv>1</BuildLv><UnlockLv>1</UnlockLv></Build1>
  <Build2><BuildID>2</BuildID><BuildLv>2</BuildLv><UnlockLv>1</UnlockLv></Build2>
  <Build3><BuildID>3</BuildID><BuildLv>3</BuildLv><UnlockLv>soon</UnlockLv></Build3>
  <Build4><BuildID>4</BuildID><BuildLv>4</BuildLv><UnlockLv>2</UnlockLv></Build4>
</BuildInfo>)");
    assets.Put("config/BuffInfo", R"(<BuffInfo>
  <Buff1><BuffId>1</BuffId><BuffLv>1</BuffLv><BuffType>1</BuffType></Buff1>
  <Buff2><BuffId>2</BuffId><BuffLv>2</BuffLv><BuffType>1</BuffType></Buff2>
  <Buff3><BuffId>3</BuffId><BuffLv>3</BuffLv><BuffType>1</BuffType></Buff3>
  <Buff4><BuffId>4</BuffId><BuffLv>4</BuffLv><BuffType>1</BuffType></Buff4>
  <Buff5><BuffId>5</BuffId><BuffLv>5</BuffLv><BuffType>1</BuffType></Buff5>
  <Buff6><BuffId>6</BuffId><BuffLv>1</BuffLv><BuffType>2</BuffType></Buff6>
  <Buff7><BuffId>7</BuffId><BuffLv>2</BuffLv><BuffType>2</BuffType></Buff7>
</BuffInfo>)");
    assets.Put("config/TaskInfo", R"(<TaskInfo>
  <Task1><TaskId>1</TaskId><Cond>3|10</Cond></Task1>
  <Task2><TaskId>2</TaskId><Cond>25</Cond></Task2>
</TaskInfo>)");
    assets.Put("config/UnitInfo",
               "<UnitInfo><Unit1><Part></Part></Unit1><Unit2><Part>K</Part></Unit2></UnitInfo>");
    // Levels and weights are lists split by '#', matched by position. Random3 has two levels but a
    // single weight.
    assets.Put("config/RandomInfo", R"(<RandomInfo>
  <Random1><RandomLv>4</RandomLv><RandomWeight>100</RandomWeight></Random1>
  <Random2><RandomLv>3#5</RandomLv><RandomWeight>70#30</RandomWeight></Random2>
  <Random3><RandomLv>3#5</RandomLv><RandomWeight>70</RandomWeight></Random3>
</RandomInfo>)");
    // The first level has weight 0, so no draw from 1 upwards can pick it.
    assets.Put("config/HighRandomInfo", R"(<HighRandomInfo>
  <Random1><RandomLv>1#2</RandomLv><RandomWeight>0#100</RandomWeight></Random1>
</HighRandomInfo>)");
    assets.Put("config/GemInfo",
               "<GemInfo><Gem1><Diamond>80</Diamond><Bonus>0</Bonus><Price>$0.99</Price></Gem1>"
               "</GemInfo>");
}

std::vector<std::tuple<int, int, int>> BuffStates() {
    std::vector<std::tuple<int, int, int>> states;  // (type, level, state) in list order
    for (const auto& model : DataManager::buffInfoList) {
        // The list holds base-class models; the cast to a reference throws if an entry is not a
        // ModelBuff, so a wrong type fails the test.
        const auto& buff = dynamic_cast<const ModelBuff&>(*model);
        states.emplace_back(buff.BuffType, buff.BuffLv, buff.BuffState);
    }
    return states;
}

class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PutTables(*world.assets);
        // The service registry takes ownership. `random` only points at the object, so that tests
        // can script the next draw.
        random = &platform::Services::Set<platform::IRandom>(std::make_unique<FixedRandom>());
    }
    RecordWorld world;
    FixedRandom* random = nullptr;
};

}  // namespace

TEST_F(DataManagerTest, FirstStart_WithAnEmptyStoreGivesTheStartingState) {
    DataManager::InitXmlData();

    for (const BigNumber* balance :
         {&DataManager::coins, &DataManager::diamond, &DataManager::pathCoins,
          &DataManager::incomeSec, &DataManager::incomeAll}) {
        EXPECT_EQ(balance->number, 0);
        EXPECT_EQ(balance->units, 1);
    }
    EXPECT_EQ(DataManager::lv, 1);
    EXPECT_EQ(DataManager::getMaxBuildLv, 1);
    EXPECT_EQ(DataManager::maxBuildByCoinLv, 1);
    EXPECT_EQ(DataManager::buffIncome, 1);
    EXPECT_EQ(DataManager::buffSpeed, 1.5f);
    EXPECT_EQ(DataManager::buffCutPrice, 0);
    EXPECT_EQ(DataManager::rank, -1);
    EXPECT_EQ(DataManager::equipmentId1, -1);
    EXPECT_EQ(DataManager::equipmentId2, -1);
    EXPECT_TRUE(DataManager::boxLevel.empty());
    // This is MaxBuildPlay of User1, the row for level 1.
    EXPECT_EQ(DataManager::roleMaxNum, 2);
    EXPECT_EQ(ManagerUserInfo::MaxLevel, 3);
    EXPECT_EQ(DataManager::userConfigDic.key, "User1");
    EXPECT_EQ(DataManager::nextUserConfigDic.key, "User2");
    EXPECT_EQ(DataManager::UnitConfigList.size(), 2u);

    for (const char* file : {"BlockInfoXML", "BuildInfoXML", "BuffInfoXML", "TaskInfoXML"}) {
        EXPECT_TRUE(std::filesystem::exists(world.RecordFile(file))) << file;
    }
    ASSERT_EQ(DataManager::buildInfoList.size(), 4u);
    EXPECT_EQ(dynamic_cast<const ModelBuild&>(*DataManager::buildInfoList[3]).BuildLv, 4);
    EXPECT_EQ(DataManager::taskInfoList.size(), 2u);
    EXPECT_EQ(ManagerBlock::GetBlockXmlData().size(), 6u);
}

TEST_F(DataManagerTest, InitData_ReadsTheStoredState) {
    // These values are stored before InitXmlData runs, because that call copies them into the
    // static fields.
    ManagerUserInfo::SetBigNumberByKey("Coins", BigNumber(12345.678, 3));
    ManagerUserInfo::SetDataByKey("Level", 3);
    ManagerUserInfo::SetDataByKey("GetMaxBuildLv", 4);
    ManagerUserInfo::SetDataByKey("IncomeBuffNum", 2.5f);
    ManagerUserInfo::SetDataByKey("SpeedBuffTime", 90.5f);
    ManagerUserInfo::SetDataByKey("UserRank", 17);
    ManagerUserInfo::SetDataByKey("BoxLevel", ",3,5");
    int installLevel = 0;
    DataManager::saveInstallTime = [&](int level) { installLevel = level; };

    DataManager::InitXmlData();

    EXPECT_DOUBLE_EQ(DataManager::coins.number, 12345.678);
    EXPECT_EQ(DataManager::coins.units, 3);
    EXPECT_EQ(DataManager::lv, 3);
    // Level 4 is the highest build reached, and the row with BuildLv 4 has UnlockLv 2.
    EXPECT_EQ(DataManager::maxBuildByCoinLv, 2);
    EXPECT_EQ(DataManager::buffIncome, 2.5f);
    EXPECT_EQ(DataManager::buffSpeedTime, 90.5f);
    EXPECT_EQ(DataManager::rank, 17);
    EXPECT_EQ(DataManager::boxLevel, (std::vector<int>{3, 5}));
    EXPECT_EQ(installLevel, 3);
    EXPECT_EQ(DataManager::roleMaxNum, 4);
    EXPECT_EQ(DataManager::nextUserConfigDic.key, "User3") << "the top level has no next one";
}

TEST_F(DataManagerTest, InitBuildInfo_KeepsTheLimitWhenTheUnlockLevelDoesNotParse) {
    // Both statics are set by hand, so a result of 7 can only mean that the limit was left alone:
    // the row for level 3 holds "soon".
    DataManager::maxBuildByCoinLv = 7;
    DataManager::getMaxBuildLv = 3;
    DataManager::InitBuildInfo();
    EXPECT_EQ(DataManager::maxBuildByCoinLv, 7);
}

TEST_F(DataManagerTest, BoxQueue_ReadsAndWritesTheCommaText) {
    // Each entry is written with a comma before it, so the text starts with one and nothing in
    // front of it counts as an entry. An entry that is not a number still takes its place in the
    // queue, as 0.
    const std::pair<std::string, std::vector<int>> reads[] = {
        {",3,5", {3, 5}}, {"", {}}, {",7", {7}}, {",x,4", {0, 4}}};
    for (const auto& [text, queue] : reads) {
        ManagerUserInfo::SetDataByKey("BoxLevel", std::string_view(text));
        DataManager::GetBoxList();
        EXPECT_EQ(DataManager::boxLevel, queue) << text;
    }
    DataManager::boxLevel = {7};
    DataManager::SetBoxList();
    EXPECT_EQ(ManagerUserInfo::GetStringValueByKey("BoxLevel"), ",7");
    DataManager::boxLevel.clear();
    DataManager::SetBoxList();
    EXPECT_EQ(ManagerUserInfo::GetStringValueByKey("BoxLevel"), "");
}

TEST_F(DataManagerTest, AccumulativeDiamond_ReportsEachMilestonePassed) {
    struct Case {
        int from;
        int add;
        std::vector<std::string> events;
        int after;
    };
    // A milestone is reported when the total moves from below it to beyond it: 90 + 120 = 210
    // passes 100, 150 and 200, while starting at exactly 50 does not report 50 again. A total
    // already at 500 no longer grows, but one add from below may overshoot it, as 480 + 100 = 580
    // does.
    const Case cases[] = {
        {40, 20, {"diamond_50"}, 60},
        {50, 10, {}, 60},
        {90, 120, {"diamond_100", "diamond_150", "diamond_200"}, 210},
        {500, 100, {}, 500},
        {480, 100, {"diamond_500"}, 580},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        std::vector<std::string> sent;
        // Set anew for each case, because the callback writes into that case's own `sent` list.
        DataManager::attributionEvent = [&](std::string_view name, std::string_view value) {
            EXPECT_EQ(value, "1");
            sent.emplace_back(name);
        };
        DataManager::accumulativeDiamond = c.from;
        DataManager::AddAccumulativeDiamond(c.add);
        EXPECT_EQ(sent, c.events);
        EXPECT_EQ(DataManager::accumulativeDiamond, c.after);
    }
    DataManager::SaveAccumulativeDiamond();
    // The stored number is the total left by the last case.
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("AccumulativeDiamond"), 580);
}

TEST_F(DataManagerTest, GetBuildBoxLv_DrawsBetweenTheTwoLevelsByWeight) {
    DataManager::InitXmlData();
    struct Case {
        int randomType;
        int lv;
        int draw;
        int expected;
    };
    // A draw up to the first weight gives the first level and a higher one the second: with 70#30,
    // 70 gives 3 and 71 gives 5. Where the second weight is missing, a draw of 99 still gives the
    // first level.
    const Case cases[] = {
        {0, 1, 50, 4}, {0, 2, 70, 3}, {0, 2, 71, 5},
        {0, 3, 99, 3}, {1, 1, 1, 2},  // a weight of 0 always gives the second level
    };
    for (const Case& c : cases) {
        random->next = c.draw;
        EXPECT_EQ(DataManager::GetBuildBoxLv(c.randomType, c.lv), c.expected)
            << "type " << c.randomType << " lv " << c.lv << " draw " << c.draw;
    }
    // The fields hold the bounds of the latest draw; the upper bound is exclusive.
    EXPECT_EQ(random->lastMin, 1);
    EXPECT_EQ(random->lastMax, 100) << "draws 1 to 99";
}

TEST_F(DataManagerTest, InitBuffInfo_DerivesStatesFromTheEquippedLevelsAndSorts) {
    DataManager::InitXmlData();
    // Nothing equipped: the first level of each type is on sale, the rest stay locked.
    EXPECT_EQ(BuffStates(),
              (std::vector<std::tuple<int, int, int>>{
                  {1, 1, 0}, {2, 1, 0}, {1, 2, 2}, {1, 3, 2}, {1, 4, 2}, {1, 5, 2}, {2, 2, 2}}));

    // The stored id counts from 0, so 2 means level 3 and -1 means nothing equipped. The level
    // after the equipped one goes on sale with state 0, levels up to the equipped one get 1 and
    // later ones 2.
    DataManager::equipmentId1 = 2;  // income buff level 3 equipped
    DataManager::InitBuffInfo();
    // The list is ordered by state, then type, then level, so both types' buffs on sale come
    // first. Type 2 keeps its states, as its own id is still -1.
    EXPECT_EQ(BuffStates(),
              (std::vector<std::tuple<int, int, int>>{
                  {1, 4, 0}, {2, 1, 0}, {1, 1, 1}, {1, 2, 1}, {1, 3, 1}, {1, 5, 2}, {2, 2, 2}}));
}

TEST_F(DataManagerTest, InitGemInfo_LoadsThePacksOnce) {
    DataManager::InitGemInfo();
    ASSERT_EQ(DataManager::GemConfigList.size(), 1u);
    // With the table gone, a second load would have nothing to read, so the pack still listed must
    // come from the first call.
    world.assets->Remove("config/GemInfo");
    DataManager::InitGemInfo();
    EXPECT_EQ(DataManager::GemConfigList.size(), 1u);
}

// The type is passed as text; "2" and the empty text have no name and give an empty string.
TEST_F(DataManagerTest, RewardName_ByType) {
    EXPECT_EQ(DataManager::GetRewardNameByType("1"), "h");
    EXPECT_EQ(DataManager::GetRewardNameByType("3"), "s");
    EXPECT_EQ(DataManager::GetRewardNameByType("4"), "coins");
    EXPECT_EQ(DataManager::GetRewardNameByType("2"), "");
    EXPECT_EQ(DataManager::GetRewardNameByType(""), "");
}

TEST_F(DataManagerTest, UserInfo_DefaultsPerKey) {
    // Nothing has been stored for these keys, so the values come from the per-key defaults. Keys
    // without a special default, such as Exp, read as 0.
    const std::pair<const char*, int> ints[] = {
        {"DialAdsCount", 3}, {"GetMaxBuildLv", 1}, {"Level", 1},         {"SoundEffect", 1},
        {"SoundMusic", 1},   {"UserRank", -1},     {"equipmentId1", -1}, {"equipmentId2", -1},
        {"Exp", 0},          {"NewPlayer", 0},     {"LVReward3", 0},
    };
    for (const auto& [key, value] : ints) {
        EXPECT_EQ(ManagerUserInfo::GetIntDataByKey(key), value) << key;
    }
    EXPECT_EQ(ManagerUserInfo::GetFloatDataByKey("IncomeBuffNum"), 1);
    EXPECT_EQ(ManagerUserInfo::GetFloatDataByKey("SpeedBuffTime"), 0);
    EXPECT_EQ(ManagerUserInfo::GetDoubleDataByKey("Coins"), 0);
    EXPECT_EQ(ManagerUserInfo::GetLongDataByKey("LoginTime"), 0);
    EXPECT_EQ(ManagerUserInfo::GetStringValueByKey("Name"), "");
    ManagerUserInfo::SetDataByKey("Coins", std::string_view("lots"));
    EXPECT_EQ(ManagerUserInfo::GetDoubleDataByKey("Coins"), 0) << "unparsable text is 0";
}

TEST_F(DataManagerTest, UserInfo_DoublesAndLongsAreInvariantText) {
    // The text keeps 15 significant digits: 123456789.123456789 becomes 123456789.123457, and 0.1
    // stays short instead of showing its binary rounding error.
    const std::pair<double, const char*> doubles[] = {{12345.678, "12345.678"},
                                                      {0.1, "0.1"},
                                                      {1e20, "1e+20"},
                                                      {123456789.123456789, "123456789.123457"},
                                                      {0, "0"}};
    for (const auto& [value, text] : doubles) {
        ManagerUserInfo::SetDoubleDataByKey("Coins", value);
        EXPECT_EQ(ManagerUserInfo::GetStringValueByKey("Coins"), text);
        // The value read back is compared with the text rather than the original number, because
        // digits beyond the 15th are lost on writing.
        EXPECT_DOUBLE_EQ(ManagerUserInfo::GetDoubleDataByKey("Coins"), std::stod(text));
    }
    // The number does not fit into 32 bits, so a detour through int on either way would change it.
    ManagerUserInfo::SetLongDataByKey("LoginTime", 1700000000123LL);
    EXPECT_EQ(ManagerUserInfo::GetStringValueByKey("LoginTime"), "1700000000123");
    EXPECT_EQ(ManagerUserInfo::GetLongDataByKey("LoginTime"), 1700000000123LL);

    ManagerUserInfo::SaveData();
    // Six values were set above and the count is still 1, so setting a value does not save the
    // store; SaveData does.
    EXPECT_EQ(world.store->SaveCount(), 1);
}
