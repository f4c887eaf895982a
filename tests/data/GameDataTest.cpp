/*
 * Validates the shipped configuration tables, so that an edit to the data that breaks a rule of
 * the game fails here. The fixture points the asset service at the real assets directory, and each
 * test then loads one table through GlobalKeyValue and checks row count, value ranges and growth
 * from row to row. Some tests also compare tables with each other, such as the free offers with
 * the coin unlock levels. The parsing helpers report a bad cell as a test failure instead of
 * replacing it with a default.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/BigNumber.h"
#include "core/GlobalKeyValue.h"
#include "platform/desktop/DirectoryAssets.h"
#include "platform/services/Services.h"

namespace {

class GameDataTest : public ::testing::Test {
protected:
    // GlobalKeyValue and the services are shared by the whole process, so they are reset on both
    // sides of each test and nothing read through other assets carries over.
    void SetUp() override {
        GlobalKeyValue::Reset();
        platform::Services::Set<platform::IAssets>(
            std::make_unique<platform::DirectoryAssets>(LAPDOGS_ASSETS_DIR));
    }
    void TearDown() override {
        GlobalKeyValue::Reset();
        platform::Services::Reset();
    }
};

// A cell that does not parse is recorded as a non-fatal failure naming row and column, and the
// test goes on. A single run can therefore list several bad cells.
int Int(const ConfigRow& row, std::string_view column) {
    int value = 0;
    EXPECT_TRUE(ParseInt(row.At(column), value)) << row.key << "." << column;
    return value;
}

double Double(const ConfigRow& row, std::string_view column) {
    double value = 0;
    EXPECT_TRUE(ParseDouble(row.At(column), value)) << row.key << "." << column;
    return value;
}

double Amount(const ConfigRow& row, std::string_view mantissa, std::string_view units) {
    return BigNumber(Double(row, mantissa), Int(row, units)).ToDouble();
}

/// Splits "a|b" or "a#b" at the first separator; the second part is empty without one.
std::pair<std::string, std::string> Split(const std::string& text, char separator) {
    const auto at = text.find(separator);
    if (at == std::string::npos) {
        return {text, ""};
    }
    // Later separators stay in the second part: "a#b#c" gives "a" and "b#c".
    return {text.substr(0, at), text.substr(at + 1)};
}

// Keys count from 1 without gaps in table order, so row i must be prefix plus i + 1. Lookups that
// build a key from a level, such as "Build" plus the level, depend on this.
void ExpectRowKeys(const std::vector<ConfigRow>& rows, const std::string& prefix) {
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].key, prefix + std::to_string(i + 1));
    }
}

TEST_F(GameDataTest, EveryTable_LoadsWithRows) {
    for (const char* table :
         {"UserInfo", "BuildInfo", "FreeBuildInfo", "BuffInfo", "TaskInfo", "DialInfo", "GemInfo",
          "OfflineInfo", "RandomInfo", "HighRandomInfo", "UnitInfo"}) {
        SCOPED_TRACE(table);
        EXPECT_FALSE(GlobalKeyValue::GetXmlData(table).empty());
    }
}

TEST_F(GameDataTest, BuildInfo_HasFortyLevelsWhosePricesAndIncomesGrow) {
    const auto rows = GlobalKeyValue::GetXmlData("BuildInfo");
    ASSERT_EQ(rows.size(), 40u);
    ExpectRowKeys(rows, "Build");
    for (int level = 1; level <= 40; ++level) {
        const ConfigRow& row = rows[level - 1];
        SCOPED_TRACE(row.key);
        EXPECT_EQ(row.At("BuildID"), std::to_string(level));
        EXPECT_EQ(Int(row, "BuildLv"), level);
        // Together with the ShowLv checks below this keeps the order 1 <= ShowLv <= UnlockLv <=
        // level for each row.
        const int unlock = Int(row, "UnlockLv");
        EXPECT_GE(unlock, 1);
        EXPECT_LE(unlock, level);
        EXPECT_GE(Int(row, "ShowLv"), 1);
        EXPECT_LE(Int(row, "ShowLv"), unlock);
        EXPECT_GE(Int(row, "UnlockNeedLv"), level == 1 ? 1 : level);
        EXPECT_GT(Double(row, "PriceX"), 1.0);
        EXPECT_GT(Double(row, "DimondPrice"), 0.0);
        EXPECT_GE(Int(row, "MergeExp"), 1);
        EXPECT_GT(Double(row, "CircleTime"), 0.0);
        for (const char* bar : {"Speed", "Earnings"}) {
            EXPECT_GT(Double(row, bar), 0.0);
            EXPECT_LE(Double(row, bar), 1.0);
        }
        // Price and income must rise strictly with each level, while the unlock level, merge
        // experience and diamond price may stay equal but never drop. Level 1 has no row below it
        // to compare with.
        if (level > 1) {
            const ConfigRow& below = rows[level - 2];
            EXPECT_GT(Amount(row, "Price", "PriceUnit"), Amount(below, "Price", "PriceUnit"));
            EXPECT_GT(Amount(row, "ProfitSec", "Units"), Amount(below, "ProfitSec", "Units"));
            EXPECT_GE(unlock, Int(below, "UnlockLv"));
            EXPECT_GE(Int(row, "MergeExp"), Int(below, "MergeExp"));
            EXPECT_GE(Double(row, "DimondPrice"), Double(below, "DimondPrice"));
        }
    }
}

TEST_F(GameDataTest, FreeBuildInfo_OffersACoinLevelForEveryHighestLevel) {
    const auto rows = GlobalKeyValue::GetXmlData("FreeBuildInfo");
    ASSERT_EQ(rows.size(), 40u);
    ExpectRowKeys(rows, "FreeBuild");
    for (int level = 1; level <= 40; ++level) {
        const ConfigRow build =
            GlobalKeyValue::GetXmlDataByKey("BuildInfo", "Build" + std::to_string(level));
        // Row level - 1 holds the offer for that highest level. With an UnlockLv of 5, for
        // instance, FreeBuildLv may be anything from 1 to 5.
        const int free = Int(rows[level - 1], "FreeBuildLv");
        EXPECT_GE(free, 1);
        // The shop shows the free offer only on an entry that coins can buy.
        EXPECT_LE(free, Int(build, "UnlockLv"));
    }
}

TEST_F(GameDataTest, UserInfo_GrowsTheBoardFromSixToFifteenAndTheTrackSlowly) {
    const auto rows = GlobalKeyValue::GetXmlData("UserInfo");
    ASSERT_GE(rows.size(), 50u);
    ExpectRowKeys(rows, "User");
    EXPECT_EQ(Int(rows.front(), "MaxBuild"), 6);
    EXPECT_EQ(Int(rows.back(), "MaxBuild"), 15);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].key);
        EXPECT_GT(Int(rows[i], "Exp"), 0);
        const int blocks = Int(rows[i], "MaxBuild");
        // Two more dogs than MaxBuildPlay can run, so with the 6 blocks of the first row the value
        // may be at most 4.
        const int runners = Int(rows[i], "MaxBuildPlay");
        EXPECT_GE(runners, 1);
        EXPECT_LE(runners + 2, blocks);  // every runner place can be filled from the board
        if (i > 0) {
            EXPECT_GE(blocks, Int(rows[i - 1], "MaxBuild"));
            EXPECT_GE(Int(rows[i], "Exp"), Int(rows[i - 1], "Exp"));
            // The track may gain at most one place per player level and never lose one.
            const int step = runners - Int(rows[i - 1], "MaxBuildPlay");
            EXPECT_TRUE(step == 0 || step == 1);
        }
    }
}

TEST_F(GameDataTest, BoxDraws_HaveOneRowPerLevelInTheDrawFormat) {
    const size_t playerLevels = GlobalKeyValue::GetXmlData("UserInfo").size();
    struct Table {
        const char* name;
        size_t rows;
    };
    // RandomInfo is read by player level and must be as long as UserInfo, whatever that length is,
    // while HighRandomInfo has a fixed 40 rows.
    for (const Table& table : {Table{"RandomInfo", playerLevels}, Table{"HighRandomInfo", 40}}) {
        const auto rows = GlobalKeyValue::GetXmlData(table.name);
        ASSERT_EQ(rows.size(), table.rows) << table.name;
        for (const ConfigRow& row : rows) {
            SCOPED_TRACE(std::string(table.name) + " " + row.key);
            // The cell holds either one level, as in "4", or two, as in "3#5". Each level present
            // must be a number from 1 to 40, the range of BuildInfo.
            const auto [first, second] = Split(row.At("RandomLv"), '#');
            std::vector<std::string> levels{first};
            if (!second.empty()) {
                levels.push_back(second);
            }
            for (const std::string& part : levels) {
                int level = 0;
                EXPECT_TRUE(ParseInt(part, level)) << part;
                EXPECT_GE(level, 1);
                EXPECT_LE(level, 40);
            }
            // Only the first weight is checked, as a percentage from 0 to 100. The starting value
            // of -1 lies outside that range, so a weight left unset fails as well.
            int weight = -1;
            EXPECT_TRUE(ParseInt(Split(row.At("RandomWeight"), '#').first, weight));
            EXPECT_GE(weight, 0);
            EXPECT_LE(weight, 100);
        }
    }
}

TEST_F(GameDataTest, TaskInfo_HoldsQuestsRankAchievementsAndTheDailyTasks) {
    const auto rows = GlobalKeyValue::GetXmlData("TaskInfo");
    std::set<int> ids;
    for (const ConfigRow& row : rows) {
        SCOPED_TRACE(row.key);
        const std::string& taskId = row.At("TaskId");
        EXPECT_EQ(row.key, "Task" + taskId);
        int id = 0;
        // This has to be an ASSERT because the id decides which Cond format the rest of the loop
        // expects.
        ASSERT_TRUE(ParseInt(taskId, id));
        EXPECT_TRUE(ids.insert(id).second);
        EXPECT_FALSE(row.At("Desc_EN").empty());

        const auto [condFirst, condSecond] = Split(row.At("Cond"), '|');
        int need = 0;
        // Ids below 1872 need a condition of the form "level|count", such as "3|10". From 1872 on
        // the condition is a single count, so nothing may follow a separator.
        if (id < 1872) {
            int level = 0;
            EXPECT_TRUE(ParseInt(condFirst, level));
            EXPECT_GE(level, 1);
            EXPECT_LE(level, 40);
            EXPECT_TRUE(ParseInt(condSecond, need));
        } else {
            EXPECT_TRUE(condSecond.empty());
            EXPECT_TRUE(ParseInt(condFirst, need));
        }
        EXPECT_GT(need, 0);

        // An award reads "type|amount". Without the separator the amount is empty, so it fails to
        // parse as a number.
        const auto [type, amount] = Split(row.At("Award"), '|');
        int awardType = 0;
        double awardAmount = 0;
        EXPECT_TRUE(ParseInt(type, awardType));
        EXPECT_TRUE(awardType == 1 || awardType == 2);
        EXPECT_TRUE(ParseDouble(amount, awardAmount));
        EXPECT_GT(awardAmount, 0);
    }
    // These ten ids must each be present, as must 1900 and 1901 below; the set already guarantees
    // that none occurs twice.
    for (int id = 1872; id <= 1881; ++id) {
        EXPECT_EQ(ids.count(id), 1u) << id;
    }
    EXPECT_EQ(ids.count(1900), 1u);
    EXPECT_EQ(ids.count(1901), 1u);
    EXPECT_GT(std::count_if(ids.begin(), ids.end(), [](int id) { return id < 1872; }), 9);
}

TEST_F(GameDataTest, DialInfo_HasSixSectorsWhoseWeightsCoverEveryDraw) {
    const auto rows = GlobalKeyValue::GetXmlData("DialInfo");
    ASSERT_EQ(rows.size(), 6u);
    int sum = 0;
    for (const ConfigRow& row : rows) {
        SCOPED_TRACE(row.key);
        // The wheel turns each weight into whole percent in single precision.
        sum += static_cast<int>(GlobalKeyValue::GetFloatDataByKey(row, "Rate", 0) * 100.0f);
        int type = 0;
        ASSERT_TRUE(ParseInt(row.At("RewardType"), type));
        EXPECT_GE(type, 1);
        EXPECT_LE(type, 5);
        const int amount = Int(row, "RewardNum");
        const int time = Int(row, "Time");
        EXPECT_GT(amount, 0);
        if (type == 1) {
            // An amount of 2 therefore requires a Time of 7200 seconds.
            EXPECT_EQ(time, amount * 3600);  // the label shows the hours the coins are worth
        }
        if (type == 4) {
            EXPECT_EQ(amount, 5);  // the main loop ends an income boost by dividing by 5
            EXPECT_GT(time, 0);
        }
    }
    // The cast drops the fraction, so a rate whose product lands just below a whole number loses a
    // full percent. The total would then miss 100 even if the rates in the table add up to 1.
    EXPECT_EQ(sum, 100);
}

TEST_F(GameDataTest, GemInfo_HasTheSixDiamondPacks) {
    const auto rows = GlobalKeyValue::GetXmlData("GemInfo");
    ASSERT_EQ(rows.size(), 6u);
    const double diamonds[] = {30, 180, 420, 960, 2550, 5700};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].key);
        EXPECT_EQ(Double(rows[i], "Diamond"), diamonds[i]);
        EXPECT_GT(Double(rows[i], "Price"), 0);
        // A Bonus of 0.25 gives 25 and passes, while 0.255 gives 25.5 and fails.
        const double percent = Double(rows[i], "Bonus") * 100;
        EXPECT_EQ(percent, std::floor(percent));  // shown as a whole percentage
    }
}

TEST_F(GameDataTest, OfflineInfo_BracketsCoverZeroToTwentyFourHours) {
    const auto rows = GlobalKeyValue::GetXmlData("OfflineInfo");
    ASSERT_FALSE(rows.empty());
    int next = 0;
    std::set<int> multiples;
    for (const ConfigRow& row : rows) {
        SCOPED_TRACE(row.key);
        // Hours are whole numbers and both ends belong to the bracket, so each one must start
        // right after the last. Brackets 0 to 2 and 3 to 5 move next from 0 to 3 and then to 6; a
        // gap or an overlap fails here. The final value of 25 means that the last bracket ends at
        // hour 24.
        EXPECT_EQ(Int(row, "MinTime"), next);
        EXPECT_GE(Int(row, "MaxTime"), Int(row, "MinTime"));
        next = Int(row, "MaxTime") + 1;
        // Multiple names the bracket's daily counter, so no two brackets may share it.
        EXPECT_TRUE(multiples.insert(Int(row, "Multiple")).second);
    }
    EXPECT_EQ(next, 25);
}

TEST_F(GameDataTest, BuffInfo_HasTenRunwayAndTenDiscountLevels) {
    const auto rows = GlobalKeyValue::GetXmlData("BuffInfo");
    struct Kind {
        int type;
        const char* token;
    };
    for (const Kind& kind : {Kind{1, "Runway"}, Kind{2, "Discount"}}) {
        SCOPED_TRACE(kind.token);
        // The pointers refer to elements of rows, which must therefore stay unchanged while they
        // are in use.
        std::vector<const ConfigRow*> levels;
        for (const ConfigRow& row : rows) {
            if (Int(row, "BuffType") == kind.type) {
                levels.push_back(&row);
            }
        }
        ASSERT_EQ(levels.size(), 10u);
        for (size_t i = 0; i < levels.size(); ++i) {
            const ConfigRow& row = *levels[i];
            EXPECT_EQ(row.key, "Buff" + row.At("BuffId"));
            // The rows of one type must appear in level order, because the position in the
            // filtered list is taken as the level.
            EXPECT_EQ(Int(row, "BuffLv"), static_cast<int>(i) + 1);
            EXPECT_NE(row.At("BuffName").find(kind.token), std::string::npos);
            const double value = Double(row, "BuffValue");
            EXPECT_GT(value, 0);
            // A discount has to stay below one half. The bound of 1.01 for the other type lets a
            // value of exactly 1 pass.
            EXPECT_LT(value, kind.type == 2 ? 0.5 : 1.01);
            if (i > 0) {
                EXPECT_GT(value, Double(*levels[i - 1], "BuffValue"));
                EXPECT_GT(Amount(row, "Buff_price", "Units"),
                          Amount(*levels[i - 1], "Buff_price", "Units"));
            }
        }
    }
}

TEST_F(GameDataTest, UnitInfo_HasASuffixForEveryReachableExponent) {
    const auto rows = GlobalKeyValue::GetXmlData("UnitInfo");
    ASSERT_GE(rows.size(), 100u);
    EXPECT_EQ(rows[0].At("Part"), "");
    std::set<std::string> seen;
    // Row 0 is left out because its suffix is empty by design. The others must be present and
    // distinct, or amounts of different size would look the same on screen.
    for (size_t i = 1; i < rows.size(); ++i) {
        const std::string& part = rows[i].At("Part");
        EXPECT_FALSE(part.empty()) << rows[i].key;
        EXPECT_TRUE(seen.insert(part).second) << part;
    }
    EXPECT_EQ(rows[1].At("Part"), "K");
    EXPECT_EQ(rows[4].At("Part"), "T");
    EXPECT_EQ(rows[5].At("Part"), "aa");
}

}  // namespace
