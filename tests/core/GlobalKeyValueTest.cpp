/*
 * Checks how configuration tables are read from XML assets into rows of text cells, and how typed
 * getters turn a cell into a number. GlobalKeyValue keeps parsed documents in static state, so the
 * fixture resets it around each test and supplies an in-memory asset store that tests fill with
 * tables. Two kinds of trouble are kept apart: a badly packaged table or an absent row or column
 * throws ConfigError, while a cell whose text is unusable yields the caller's default, with a log
 * line if the value is out of range.
 */
#include "core/GlobalKeyValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/MemoryAssets.h"
#include "platform/services/Services.h"
#include "support/RecordWorld.h"

namespace {

// Reset has to come before CountRowsOf, since it clears the static state that registration goes
// into. The registered counter is a member of the fixture, so it may be written only while the
// fixture lives. Build2 lists its cells in another order than Build1 and has an empty Price, which
// tests use as a present but blank cell.
class GlobalKeyValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalKeyValue::Reset();
        GlobalKeyValue::CountRowsOf("UserInfo", &maxLevel_);
        assets_ =
            &platform::Services::Set<platform::IAssets>(std::make_unique<platform::MemoryAssets>());
        assets_->Put(
            "config/BuildInfo",
            "<?xml version=\"1.0\"?>\n<BuildInfo>\n"
            "  <Build1><Price>12.5</Price><PriceUnit>1</PriceUnit><Name>Pup</Name></Build1>\n"
            "  <Build2><PriceUnit>2</PriceUnit><Price></Price><Name>Dog</Name></Build2>\n"
            "</BuildInfo>\n");
    }
    void TearDown() override {
        GlobalKeyValue::Reset();
        platform::Services::Reset();
    }
    // Builds a table with rows User1 to the given count; Users(2) holds Exp 10 and 20. Zero rows
    // give an empty root element.
    std::string Users(int rows) {
        std::string text = "<UserInfo>";
        for (int i = 1; i <= rows; ++i) {
            text += "<User" + std::to_string(i) + "><Exp>" + std::to_string(10 * i) +
                    "</Exp></User" + std::to_string(i) + ">";
        }
        return text + "</UserInfo>";
    }
    // Services owns the store; this pointer serves to add or replace tables during a test.
    platform::MemoryAssets* assets_ = nullptr;
    int maxLevel_ = 0;
};

TEST_F(GlobalKeyValueTest, WholeTable_GivesEveryRowInDocumentOrder) {
    auto rows = GlobalKeyValue::GetXmlData("BuildInfo");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].key, "Build1");
    EXPECT_EQ(rows[0].At("Name"), "Pup");
    EXPECT_EQ(rows[1].At("Name"), "Dog");
    // An empty element is still a cell, so At answers an empty text for it.
    EXPECT_EQ(rows[1].At("Price"), "");
    EXPECT_EQ(GlobalKeyValue::RowCount("BuildInfo"), 2);
}

TEST_F(GlobalKeyValueTest, Table_IsParsedOnceAndHandsOutEqualButDistinctRows) {
    ConfigRow first = GlobalKeyValue::GetXmlDataByKey("BuildInfo", "Build1");
    // The address of the parsed document shows later whether the table was parsed again.
    const pugi::xml_document* parsed = GlobalKeyValue::curXmlDoc;
    // A changed resource is not read again: the table stays as first parsed.
    assets_->Put("config/BuildInfo", "<BuildInfo><Build1><Name>Other</Name></Build1></BuildInfo>");
    ConfigRow second = GlobalKeyValue::GetXmlDataByKey("BuildInfo", "Build1");
    EXPECT_EQ(GlobalKeyValue::curXmlDoc, parsed);
    // Two reads of one table must leave a single cache entry.
    EXPECT_EQ(GlobalKeyValue::LoadFormXmlDic.size(), 1u);
    EXPECT_EQ(first, second);
    // Rows are copies: a change to one must not show up in the next read.
    second.cells["Name"] = "Changed";
    EXPECT_EQ(GlobalKeyValue::GetXmlDataByKey("BuildInfo", "Build1").At("Name"), "Pup");
}

TEST_F(GlobalKeyValueTest, Row_InAnyCellOrderGivesTheSameMap) {
    // The two rows hold the same cells in opposite order.
    assets_->Put("config/GemInfo",
                 "<GemInfo><A><Diamond>30</Diamond><Price>0.99</Price></A>"
                 "<B><Price>0.99</Price><Diamond>30</Diamond></B></GemInfo>");
    EXPECT_EQ(GlobalKeyValue::GetXmlDataByKey("GemInfo", "A").cells,
              GlobalKeyValue::GetXmlDataByKey("GemInfo", "B").cells);
}

TEST_F(GlobalKeyValueTest, CellText_IsAllTextInsideTheCell) {
    assets_->Put("config/TaskInfo",
                 "<TaskInfo><Task1><Desc_EN>Buy <b>five</b> dogs</Desc_EN></Task1></TaskInfo>");
    // Text inside nested elements is joined in reading order, and the spaces around the inner
    // element survive.
    EXPECT_EQ(GlobalKeyValue::GetXmlDataByKey("TaskInfo", "Task1").At("Desc_EN"), "Buy five dogs");
}

TEST_F(GlobalKeyValueTest, TypedGetters_ParseOrFallBackToTheDefault) {
    // The getters need just a row, so it is built by hand and no table is loaded.
    ConfigRow row;
    row.table = "T";
    row.key = "R";
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        double asDouble;
    };
    // The default is 9, so a 9 marks text that was refused. Outer spaces and one sign are
    // accepted, trailing letters are not. Fractions, group commas and exponents suit the floating
    // getters but not the integer one, and 99999999999 exceeds an int.
    const Case cases[] = {
        {"42", 42, 42.f, 42.0},
        {"  -7 ", -7, -7.f, -7.0},
        {"+3", 3, 3.f, 3.0},
        {"1.25", 9, 1.25f, 1.25},
        {"1,234.5", 9, 1234.5f, 1234.5},
        {"2e3", 9, 2000.f, 2000.0},
        {"", 9, 9.f, 9.0},
        {"abc", 9, 9.f, 9.0},
        {"12abc", 9, 9.f, 9.0},
        {"+-5", 9, 9.f, 9.0},
        {"99999999999", 9, 99999999999.f, 99999999999.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        row.cells["V"] = c.text;
        EXPECT_EQ(GlobalKeyValue::GetIntDataByKey(row, "V", 9), c.asInt);
        EXPECT_FLOAT_EQ(GlobalKeyValue::GetFloatDataByKey(row, "V", 9), c.asFloat);
        EXPECT_DOUBLE_EQ(GlobalKeyValue::GetDoubleDataByKey(row, "V", 9), c.asDouble);
    }
}

TEST_F(GlobalKeyValueTest, CellsOutOfRange_GiveTheDefaultAndANamedLogLine) {
    auto& log =
        platform::Services::Set<platform::ILog>(std::make_unique<testing_support::CapturingLog>());
    ConfigRow row;
    row.table = "BuildInfo";
    row.key = "Build7";
    struct Case {
        const char* text;
        bool asInt, asFloat, asDouble;  // which getters find the cell out of range
    };
    // The flags tell which getter logs, not which returns the default. "inf" is no integer at all,
    // so the int getter falls back silently, while 99999999999 is one that does not fit and is
    // logged. 1e300 fits a double but not a float, and 1e-999 is too small for either.
    const Case cases[] = {
        {"inf", false, true, true},          {"-infinity", false, true, true},
        {"nan", false, true, true},          {"1e999", false, true, true},
        {"1e-999", false, true, true},       {"1e300", false, true, false},
        {"99999999999", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        row.cells["Price"] = c.text;
        // Cleared before each getter, so that a line found afterwards belongs to that getter.
        log.errors.clear();
        const int asInt = GlobalKeyValue::GetIntDataByKey(row, "Price", 9);
        EXPECT_EQ(log.HasError("table BuildInfo, row Build7: column Price holds"), c.asInt);
        log.errors.clear();
        const float asFloat = GlobalKeyValue::GetFloatDataByKey(row, "Price", 9);
        EXPECT_EQ(log.HasError("table BuildInfo, row Build7: column Price holds"), c.asFloat);
        log.errors.clear();
        const double asDouble = GlobalKeyValue::GetDoubleDataByKey(row, "Price", 9);
        EXPECT_EQ(log.HasError("table BuildInfo, row Build7: column Price holds"), c.asDouble);
        // No text in the table is an integer within range, so the int getter gives the default
        // each time.
        EXPECT_EQ(asInt, 9);
        // Finite is all that holds for each case here: 99999999999 is a valid float and 1e300 a
        // valid double, so neither becomes 9.
        EXPECT_TRUE(std::isfinite(asFloat));
        EXPECT_TRUE(std::isfinite(asDouble));
        if (c.asDouble) {
            EXPECT_EQ(asDouble, 9.0);
        }
    }
}

TEST_F(GlobalKeyValueTest, ExponentCellsOutOfRange_GiveTheDefaultAndANamedLogLine) {
    auto& log =
        platform::Services::Set<platform::ILog>(std::make_unique<testing_support::CapturingLog>());
    ConfigRow row;
    row.table = "BuildInfo";
    row.key = "Build7";
    row.cells["Price"] = "600";
    // For -1 the units alone prove little, because BigNumber raises units below one to 1 anyway;
    // the log line shows that the cell was refused.
    for (const char* units : {"-1", "1000001", "2147483647"}) {
        SCOPED_TRACE(units);
        row.cells["PriceUnit"] = units;
        log.errors.clear();
        const BigNumber price = GlobalKeyValue::GetBigNumberByKey(row, "Price", "PriceUnit", 1);
        // A refused exponent does not discard the price: the mantissa of 600 is kept.
        EXPECT_EQ(price.number, 600);
        EXPECT_EQ(price.units, 1);
        EXPECT_TRUE(log.HasError("table BuildInfo, row Build7: column PriceUnit holds"));
    }
    // A large exponent is not refused as such; 681 passes through unchanged.
    row.cells["PriceUnit"] = "681";
    EXPECT_EQ(GlobalKeyValue::GetBigNumberByKey(row, "Price", "PriceUnit", 1).units, 681);
}

TEST_F(GlobalKeyValueTest, EmptyPriceCell_ReadsAsZeroDefault) {
    ConfigRow row = GlobalKeyValue::GetXmlDataByKey("BuildInfo", "Build2");
    EXPECT_EQ(GlobalKeyValue::GetDoubleDataByKey(row, "Price", 0), 0.0);
}

TEST_F(GlobalKeyValueTest, ReadingUserInfo_SetsTheHighestLevelEveryTime) {
    assets_->Put("config/UserInfo", Users(60));
    GlobalKeyValue::GetXmlDataByKey("UserInfo", "User1");
    EXPECT_EQ(maxLevel_, 60);
    // Zeroed between reads, because the table is already parsed by now and the count must be
    // written again all the same.
    maxLevel_ = 0;
    GlobalKeyValue::GetXmlData("UserInfo");
    EXPECT_EQ(maxLevel_, 60);
    maxLevel_ = 0;
    GlobalKeyValue::RowCount("UserInfo");
    EXPECT_EQ(maxLevel_, 60);
    maxLevel_ = 0;
    GlobalKeyValue::GetXmlData("BuildInfo");
    // Reading a table other than the registered one leaves the counter alone.
    EXPECT_EQ(maxLevel_, 0);
}

/// The message of the ConfigError thrown by a read, or "" when it succeeds.
template <typename Read>
std::string FailureOf(Read read) {
    // Other exception types are not caught and fail the calling test.
    try {
        read();
    } catch (const ConfigError& error) {
        return error.what();
    }
    return "";
}

TEST_F(GlobalKeyValueTest, PackagingErrors_ThrowNamingTableAndKey) {
    // Each table is broken in its own way: a comment among the rows, a comment inside a row, a
    // repeated cell, an unclosed element, and a root that does not carry the table's name.
    // TaskInfo is never stored, so it stands for a missing resource.
    assets_->Put("config/DialInfo",
                 "<DialInfo><!-- prizes --><Dial1><Rate>1</Rate></Dial1></DialInfo>");
    assets_->Put("config/GemInfo", "<GemInfo><Gem1><Price>1</Price><!-- x --></Gem1></GemInfo>");
    assets_->Put("config/OfflineInfo",
                 "<OfflineInfo><Row><Multiple>1</Multiple>"
                 "<Multiple>2</Multiple></Row></OfflineInfo>");
    assets_->Put("config/UnitInfo", "<UnitInfo><Unit0><Part></Unit0>");
    assets_->Put("config/RandomInfo", "<Other><Random1/></Other>");
    struct Case {
        std::function<void()> read;
        // Each of these names has to occur in the message, so that a failure can be traced to its
        // table, row and column.
        std::vector<std::string> named;
    };
    // Read before the cases run, so that those using it fail on the absent column and not on
    // loading. The lambdas refer to it by reference.
    const ConfigRow build1 = GlobalKeyValue::GetXmlDataByKey("BuildInfo", "Build1");
    const Case cases[] = {
        {[] { GlobalKeyValue::GetXmlData("TaskInfo"); }, {"TaskInfo"}},
        {[] { GlobalKeyValue::GetXmlDataByKey("TaskInfo", "Task1"); }, {"TaskInfo"}},
        {[] { GlobalKeyValue::GetXmlDataByKey("BuildInfo", "Build9"); }, {"BuildInfo", "Build9"}},
        {[&] { GlobalKeyValue::GetIntDataByKey(build1, "Speed", 0); },
         {"BuildInfo", "Build1", "Speed"}},
        {[&] { GlobalKeyValue::GetFloatDataByKey(build1, "Speed", 0); }, {"Speed"}},
        {[&] { GlobalKeyValue::GetDoubleDataByKey(build1, "Speed", 0); }, {"Speed"}},
        {[] { GlobalKeyValue::GetXmlData("DialInfo"); }, {"DialInfo"}},
        {[] { GlobalKeyValue::RowCount("DialInfo"); }, {"DialInfo"}},
        {[] { GlobalKeyValue::RowCount("TaskInfo"); }, {"TaskInfo"}},
        {[] { GlobalKeyValue::GetXmlData("GemInfo"); }, {"GemInfo", "Gem1"}},
        {[] { GlobalKeyValue::GetXmlDataByKey("OfflineInfo", "Row"); },
         {"OfflineInfo", "Row", "Multiple"}},
        {[] { GlobalKeyValue::GetXmlData("UnitInfo"); }, {"UnitInfo"}},
        {[] { GlobalKeyValue::GetXmlData("RandomInfo"); }, {"RandomInfo"}},
    };
    for (const Case& c : cases) {
        const std::string message = FailureOf(c.read);
        ASSERT_FALSE(message.empty()) << c.named[0];
        for (const std::string& name : c.named) {
            EXPECT_NE(message.find(name), std::string::npos) << message;
        }
    }
}

TEST_F(GlobalKeyValueTest, MissingTable_LeavesTheCurrentDocument) {
    GlobalKeyValue::LoadDataXml("BuildInfo");
    const pugi::xml_document* current = GlobalKeyValue::curXmlDoc;
    // Unlike GetXmlData, loading a missing table does not throw here. It must leave the current
    // document in place and no empty cache entry behind.
    GlobalKeyValue::LoadDataXml("NoSuchTable");
    EXPECT_EQ(GlobalKeyValue::curXmlDoc, current);
    EXPECT_EQ(GlobalKeyValue::LoadFormXmlDic.count("NoSuchTable"), 0u);
}

}  // namespace
