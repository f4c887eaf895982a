/*
 * Simulates a player on the shipped tables to check the pacing of the game. ReadTables copies the
 * needed columns into plain doubles and ints, PlayGreedily steps through the game second by second
 * on that copy, and the test compares the minutes at which unit levels were reached with fixed
 * bounds. The asset service must be set before the tables are read; the simulation itself touches
 * no shared state and is deterministic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/BigNumber.h"
#include "core/GlobalKeyValue.h"
#include "platform/desktop/DirectoryAssets.h"
#include "platform/services/Services.h"

namespace {

/// The numbers of the shipped tables that the curve depends on, as plain doubles.
struct Tables {
    // The price is the base price; priceX multiplies it once per earlier purchase of the same
    // level. The unlockLv of the highest level reached limits what coins can buy.
    struct Unit {
        double price = 0, priceX = 0, profitSec = 0;
        int unlockLv = 0, mergeExp = 0;
    };
    // The exp is what it takes to leave this player level. A gift box holds boxA when the draw is
    // at most boxWeight, otherwise boxB; the defaults always give a level-1 dog.
    struct Level {
        int exp = 0, maxBuild = 0, maxBuildPlay = 0;
        int boxA = 1, boxB = 1, boxWeight = 100;
    };
    std::vector<Unit> units;    // index level − 1
    std::vector<Level> levels;  // index player level − 1
};

double Number(const ConfigRow& row, std::string_view column) {
    return GlobalKeyValue::GetDoubleDataByKey(row, column, 0);
}

Tables ReadTables() {
    Tables tables;
    for (const ConfigRow& row : GlobalKeyValue::GetXmlData("BuildInfo")) {
        Tables::Unit unit;
        unit.price =
            BigNumber(Number(row, "Price"), static_cast<int>(Number(row, "PriceUnit"))).ToDouble();
        unit.profitSec =
            BigNumber(Number(row, "ProfitSec"), static_cast<int>(Number(row, "Units"))).ToDouble();
        unit.priceX = Number(row, "PriceX");
        unit.unlockLv = GlobalKeyValue::GetIntDataByKey(row, "UnlockLv", 1);
        unit.mergeExp = GlobalKeyValue::GetIntDataByKey(row, "MergeExp", 0);
        tables.units.push_back(unit);
    }
    const auto draws = GlobalKeyValue::GetXmlData("RandomInfo");
    const auto users = GlobalKeyValue::GetXmlData("UserInfo");
    // Row i of RandomInfo belongs to player level i + 1, just as in UserInfo. A shorter RandomInfo
    // makes at() throw instead of pairing wrong rows.
    for (size_t i = 0; i < users.size(); ++i) {
        Tables::Level level;
        level.exp = GlobalKeyValue::GetIntDataByKey(users[i], "Exp", 0);
        level.maxBuild = GlobalKeyValue::GetIntDataByKey(users[i], "MaxBuild", 0);
        level.maxBuildPlay = GlobalKeyValue::GetIntDataByKey(users[i], "MaxBuildPlay", 0);
        const std::string& lv = draws.at(i).At("RandomLv");
        const std::string& weight = draws.at(i).At("RandomWeight");
        // For example, "3#5" with weight "70#30" gives boxA 3, boxB 5 and boxWeight 70. Without a
        // '#', substr takes the whole text and both boxes get the same level.
        const auto hash = lv.find('#');
        ParseInt(lv.substr(0, hash), level.boxA);
        level.boxB = level.boxA;
        if (hash != std::string::npos) {
            ParseInt(lv.substr(hash + 1), level.boxB);
            ParseInt(weight.substr(0, weight.find('#')), level.boxWeight);
        }
        tables.levels.push_back(level);
    }
    return tables;
}

/// An idealised active player, one step a second: merges every pair at once, keeps the board
/// full by buying the coin level that is cheapest per level-1 dog it is worth, sells the lowest
/// dog when the board is full without a pair, taps every gift box as it lands and keeps the
/// track full with the best dogs. No boosts, ads, wheel, balloon, quests or diamonds.
/// Returns the minute at which each unit level was first reached.
std::map<int, double> PlayGreedily(const Tables& tables, int untilLevel, double maxSeconds) {
    constexpr double BaseSpeed = 1.5;
    std::vector<int> board{1};  // a new game has one level-1 dog
    std::vector<int> buyNum(tables.units.size(), 0);
    int lv = 1, exp = 0, highest = 1;
    double coins = 0;
    double nextDrop = 3;
    int drops = 0;
    uint32_t seed = 12345;
    std::map<int, double> reached;

    for (double t = 0; t < maxSeconds && highest < untilLevel; t += 1) {
        // Sorting puts equal levels side by side. A merge changes the board, so the scan stops and
        // starts over on a freshly sorted one: {1, 1, 2} becomes {2, 2} and then {3}.
        for (bool merged = true; merged;) {
            merged = false;
            std::sort(board.begin(), board.end());
            for (size_t i = 0; i + 1 < board.size(); ++i) {
                const int level = board[i];
                if (level == board[i + 1] && level < 40) {
                    board.erase(board.begin() + i, board.begin() + i + 2);
                    board.push_back(level + 1);
                    exp += tables.units[level - 1].mergeExp;
                    const int need = tables.levels[lv - 1].exp;
                    // Surplus experience carries over: 12 points against a need of 10 leave 2. At
                    // the last player level the points just pile up, as there is no next row.
                    if (exp >= need && lv < static_cast<int>(tables.levels.size())) {
                        exp -= need;
                        ++lv;
                    }
                    if (level + 1 > highest) {
                        highest = level + 1;
                        reached[highest] = t / 60;
                    }
                    merged = true;
                    break;
                }
            }
        }
        // Taken after the merges because they can raise lv, which then stays fixed for the rest of
        // this second.
        const Tables::Level& row = tables.levels[lv - 1];
        const size_t blocks = row.maxBuild;
        const int coinLimit = tables.units[highest - 1].unlockLv;
        while (board.size() < blocks) {
            int best = 1;
            double bestPrice = 0, bestPerDog = 0;
            for (int level = 1; level <= coinLimit; ++level) {
                const Tables::Unit& unit = tables.units[level - 1];
                const double price = unit.price * std::pow(unit.priceX, buyNum[level - 1]);
                // A dog of level n is made of 2^(n-1) level-1 dogs, so a level-4 dog priced at 800
                // counts as 100 per dog.
                const double perDog = price / std::pow(2.0, level - 1);
                if (level == 1 || perDog < bestPerDog) {
                    best = level;
                    bestPrice = price;
                    bestPerDog = perDog;
                }
            }
            // The player saves for the best offer and does not fall back to a cheaper one with a
            // worse rate.
            if (coins < bestPrice) {
                break;
            }
            coins -= bestPrice;
            ++buyNum[best - 1];
            board.push_back(best);
        }
        if (board.size() >= blocks &&
            std::adjacent_find(board.begin(), board.end()) == board.end()) {
            coins += tables.units[board.front() - 1].price;
            board.erase(board.begin());
        }
        if (t >= nextDrop) {
            // The counter and the next drop time advance even when the board is full, so a box
            // without a place is lost, not postponed.
            ++drops;
            nextDrop = t + 3 + drops % 8;  // the air-drop delays of 3 to 10 seconds
            if (board.size() < blocks) {
                // Unsigned arithmetic wraps by definition, so the sequence is the same on each
                // run. The draw lies between 1 and 99: weight 100 always picks boxA and weight 0
                // always picks boxB.
                seed = seed * 1103515245u + 12345u;
                const int draw = 1 + static_cast<int>((seed & 0x7fffffffu) % 99);
                board.push_back(draw <= row.boxWeight ? row.boxA : row.boxB);
            }
        }
        std::vector<int> best = board;
        std::sort(best.rbegin(), best.rend());
        // The min keeps resize from growing the list, which would add level 0 and index the unit
        // table at -1.
        best.resize(std::min(best.size(), static_cast<size_t>(row.maxBuildPlay + 2)));
        for (int level : best) {
            coins += BaseSpeed * tables.units[level - 1].profitSec;
        }
    }
    return reached;
}

TEST(GameCurveTest, ActivePlayer_ReachesLevelEightInMinutesAndTwentyWithinADay) {
    GlobalKeyValue::Reset();
    platform::Services::Set<platform::IAssets>(
        std::make_unique<platform::DirectoryAssets>(LAPDOGS_ASSETS_DIR));
    const Tables tables = ReadTables();
    const auto reached = PlayGreedily(tables, 20, 36 * 3600.0);
    // Shared state is cleared before the checks, because a failing ASSERT leaves the test at once.
    GlobalKeyValue::Reset();
    platform::Services::Reset();

    ASSERT_EQ(reached.count(8), 1u);
    ASSERT_EQ(reached.count(20), 1u) << "level 20 not reached in 36 hours";
    const double toEight = reached.at(8), toTwenty = reached.at(20) / 60;
    EXPECT_GE(toEight, 7.0) << "minutes to level 8";
    EXPECT_LE(toEight, 16.0) << "minutes to level 8";
    EXPECT_GE(toTwenty, 10.0) << "hours to level 20";
    EXPECT_LE(toTwenty, 22.0) << "hours to level 20";
    // Each level takes longer than the one before: the curve never flattens out.
    double previous = 0, previousStep = 0;
    for (const auto& [level, minute] : reached) {
        // Steps are measured from the start but compared only from level 10 on. Minutes 100, 120
        // and 150 give steps of 20 and 30, which passes; equal steps would fail.
        if (level >= 10) {
            EXPECT_GT(minute - previous, previousStep) << "level " << level;
        }
        previousStep = minute - previous;
        previous = minute;
    }
    std::string summary;
    for (const auto& [level, minute] : reached) {
        summary += " " + std::to_string(level) + ":" + std::to_string(static_cast<int>(minute));
    }
    RecordProperty("MinutesToLevel", summary);
    std::printf("minutes to unit level:%s\n", summary.c_str());
}

}  // namespace
