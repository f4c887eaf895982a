// The wheel's table: cumulative weights, which sector a draw lands on, the sector labels, and
// the weights holding over many seeded draws of the wheel itself.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "core/GlobalKeyValue.h"
#include "platform/headless/SeededRandom.h"
#include "support/MainSceneWorld.h"
#include "ui/DialView.h"

namespace {

// Only the rate must be given; the defaults describe a prize of 20 diamonds, so weight tests can
// ignore the other cells. Cells are text, as in the table, which lets a test pass one that does
// not parse.
ConfigRow Row(std::string rate, std::string type = "5", std::string num = "20",
              std::string time = "0") {
    ConfigRow row;
    row.table = "DialInfo";
    row.key = "Dial";
    row.cells = {{"Rate", rate}, {"RewardType", type}, {"RewardNum", num}, {"Time", time}};
    return row;
}

// Keeps the order of the rates, so a rate's place in the list is its sector number.
std::vector<ConfigRow> Rows(const std::vector<std::string>& rates) {
    std::vector<ConfigRow> rows;
    for (const std::string& rate : rates) {
        rows.push_back(Row(rate));
    }
    return rows;
}

}  // namespace

TEST(DialWeights, AddUpInWholePercentFromZero) {
    // The result has one entry more than the rows: a leading 0, then the running sums times 100.
    // Sector i owns the draws above entry i up to and including entry i + 1. The integers are
    // compared exactly, so a sum cut down to 94 instead of 95 would fail.
    EXPECT_EQ(DialView::CumulativeRates(Rows({"0.1", "0.2", "0.3", "0.2", "0.15", "0.05"})),
              (std::vector<int>{0, 10, 30, 60, 80, 95, 100}));
    // A cell that does not parse weighs nothing.
    EXPECT_EQ(DialView::CumulativeRates(Rows({"0.5", "half", "0.5"})),
              (std::vector<int>{0, 50, 50, 100}));
}

// `draw` is a whole percent counted from 1, `sector` the expected index counted from 0.
struct DrawCase {
    const char* name;
    std::vector<std::string> rates;
    int draw;
    int sector;
};

// GoogleTest finds this through the argument's type and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << c.name;
}

class DialDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DialDraw, LandsOnTheSectorWhoseShareHoldsIt) {
    const DrawCase& c = GetParam();
    // Full adds up to 0, 10, 30, 60, 80, 95, 100: draw 10 still belongs to sector 0 and draw 11 is
    // the first of sector 1.
    EXPECT_EQ(DialView::SectorOfDraw(DialView::CumulativeRates(Rows(c.rates)), c.draw), c.sector);
}

/// Weights that fill the hundred, and ones that leave draws 91 to 99 over.
const std::vector<std::string> Full{"0.1", "0.2", "0.3", "0.2", "0.15", "0.05"};
// Only the fifth weight differs from Full, so the sums end 80, 85, 90. Draws above 90 lie in no
// share and land on sector 1, not on the last sector.
const std::vector<std::string> Short{"0.1", "0.2", "0.3", "0.2", "0.05", "0.05"};

INSTANTIATE_TEST_SUITE_P(Draws, DialDraw,
                         ::testing::Values(DrawCase{"OneIsTheFirst", Full, 1, 0},
                                           DrawCase{"TenIsTheFirst", Full, 10, 0},
                                           DrawCase{"ElevenIsTheSecond", Full, 11, 1},
                                           DrawCase{"SixtyIsTheThird", Full, 60, 2},
                                           DrawCase{"NinetyNineIsTheLast", Full, 99, 5},
                                           DrawCase{"NinetyOfNinetyIsTheLast", Short, 90, 5},
                                           DrawCase{"BeyondNinetyIsTheSecond", Short, 91, 1},
                                           DrawCase{"NinetyNineOfNinetyIsTheSecond", Short, 99, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LabelCase {
    const char* name;
    const char* type;
    const char* num;
    const char* time;
    const char* label;
};

void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << c.name;
}

/// The labels read the shipped language table.
class DialLabel : public ::testing::TestWithParam<LabelCase> {
protected:
    // A member, so it exists before the test body asks for a label, and GoogleTest builds a fresh
    // one for each case.
    testing_support::MainSceneWorld world;
};

TEST_P(DialLabel, SaysWhatTheSectorPays) {
    const LabelCase& c = GetParam();
    // "before" is the text already on the sector. It comes back only when there is nothing to say,
    // as in the case with both number and time at 0.
    EXPECT_EQ(DialView::SectorLabel(Row("0.1", c.type, c.num, c.time), "before"), c.label);
}

TEST(DialLabelGerman, ComesFromTheGermanTexts) {
    testing_support::MainSceneWorld world;
    // Must come before the first label is asked for, since the words are looked up in the current
    // language.
    ConfigFileMgr::SetDeviceLanguage("de");
    EXPECT_EQ(DialView::SectorLabel(Row("0.1", "1", "24", "86400"), ""), "1 Tag");
    EXPECT_EQ(DialView::SectorLabel(Row("0.1", "1", "4", "14400"), ""), "4 Std.");
    EXPECT_EQ(DialView::SectorLabel(Row("0.1", "2", "4", "0"), ""), "4 Kisten");
    EXPECT_EQ(DialView::SectorLabel(Row("0.1", "3", "300", "0"), ""), "5 Min.");
}

// Type 1 reads the time cell: 100800 s is 86400 + 14400, so "1 d 4 h". Type 3 reads the number as
// seconds, 300 giving "5 min", and turns to the time when the number is 0. An unreadable time
// counts as 0 but still yields "0 h", because the number 4 is not zero.
INSTANTIATE_TEST_SUITE_P(
    Labels, DialLabel,
    ::testing::Values(LabelCase{"FourHours", "1", "4", "14400", "4 h"},
                      LabelCase{"OneDay", "1", "24", "86400", "1 day"},
                      LabelCase{"TwoDays", "1", "48", "172800", "2 days"},
                      LabelCase{"ADayAndFourHours", "1", "28", "100800", "1 d 4 h"},
                      LabelCase{"IncomeMultiplier", "4", "5", "300", "x5"},
                      LabelCase{"SpeedMinutes", "3", "300", "0", "5 min"},
                      LabelCase{"SpeedSeconds", "3", "45", "0", "45 s"},
                      LabelCase{"GiftBoxes", "2", "4", "0", "4 boxes"},
                      LabelCase{"Diamonds", "5", "20", "0", "20"},
                      LabelCase{"NoNumberButTime", "3", "0", "90", "90 s"},
                      LabelCase{"NothingKeepsTheLabel", "5", "0", "0", "before"},
                      LabelCase{"BrokenTimeCountsAsNone", "1", "4", "soon", "0 h"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DialWeights, HoldOverManySeededDrawsOfTheShippedTable) {
    testing_support::MainSceneWorld world;
    const std::vector<ConfigRow> rows = GlobalKeyValue::GetXmlData("DialInfo");
    // Asserted, because the counters and shares below have exactly six places.
    ASSERT_EQ(rows.size(), 6u);
    const std::vector<int> rates = DialView::CumulativeRates(rows);
    // The expected shares are worked out by hand from these sums, so a changed table has to stop
    // the test here.
    ASSERT_EQ(rates, (std::vector<int>{0, 25, 50, 70, 85, 90, 100}));
    // Draws run from 1 to 99, so the last sector has 9 of the 99.
    const std::array<double, 6> expected{25 / 99.0, 25 / 99.0, 20 / 99.0,
                                         15 / 99.0, 5 / 99.0,  9 / 99.0};
    for (std::uint32_t seed : {1u, 7u, 2024u}) {
        platform::SeededRandom random(seed);
        std::array<int, 6> counts{};
        constexpr int Draws = 99000;
        for (int i = 0; i < Draws; ++i) {
            // The upper end of Range is exclusive, so 100 is not drawn.
            ++counts[std::size_t(DialView::SectorOfDraw(rates, random.Range(1, 100)))];
        }
        for (std::size_t s = 0; s < 6; ++s) {
            // 0.006 is about four standard deviations of a 25/99 share over 99000 draws, yet
            // narrow enough to notice a last sector with 10 of 100 draws (0.100) instead of 9 of
            // 99 (0.091).
            EXPECT_NEAR(counts[s] / double(Draws), expected[s], 0.006)
                << "seed " << seed << ", sector " << s;
        }
    }
}
