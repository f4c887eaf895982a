/*
 * These tests drive the block, buff, build and task stores through first start, reads, writes,
 * reopening and damaged input, checking both what a store answers and what lies in its record
 * file. The stores are reached through static calls, so their state outlives a local scope, and a
 * store must be loaded before it reads or writes anything. A Reset followed by a load makes a test
 * see the file's content rather than the tree held in memory. The world supplies the record paths,
 * the shipped assets that seed a new file and the log that errors are looked up in.
 */
#include <gtest/gtest.h>

#include "core/ManagerBlock.h"
#include "core/ManagerBuff.h"
#include "core/ManagerBuild.h"
#include "core/ManagerTask.h"
#include "core/XmlManager.h"
#include "support/RecordWorld.h"

using testing_support::ReadFile;
using testing_support::RecordWorld;
using testing_support::WriteFile;

namespace {

ModelBlock Block(int id, std::string buildId, int lv, int state) {
    ModelBlock block;
    block.BlockId = id;
    block.BuildId = std::move(buildId);
    block.BuildLv = lv;
    block.BuildState = state;
    return block;
}

ModelBuff Buff(int id, int lv, int state, int type) {
    ModelBuff buff;
    buff.BuffId = id;
    buff.BuffLv = lv;
    buff.BuffState = state;
    buff.BuffType = type;
    return buff;
}

// The level comes before the id here, the reverse of Block, so Build(2, "2", 3, 4) is level 2, id
// "2", bought 3 times and 4 held in history.
ModelBuild Build(int lv, std::string id, int buyNum, int historyHaveNum) {
    ModelBuild build;
    build.BuildLv = lv;
    build.BuildId = std::move(id);
    build.BuyNum = buyNum;
    build.HistoryHaveNum = historyHaveNum;
    return build;
}

// Progress comes before the goal and the level condition comes third: Task("2", 7, 25, 0, 1)
// stands at 7 of 25, needs no build level and has IsGet set.
ModelTask Task(std::string id, int cur, int need, int needLv, int isGet) {
    ModelTask task;
    task.TaskId = std::move(id);
    task.CurAchieveNum = cur;
    task.NeedAchieveNum = need;
    task.NeedBuildLv = needLv;
    task.IsGet = isGet;
    return task;
}

// The cells are copied, not moved, because the elements of an initializer list are const.
ConfigRow Row(std::string table, std::string key,
              std::initializer_list<std::pair<const std::string, std::string>> cells) {
    ConfigRow row;
    row.table = std::move(table);
    row.key = std::move(key);
    row.cells = {cells.begin(), cells.end()};
    return row;
}

// The table column is spelled BuildID while the record field is BuildId; both spellings matter, as
// one is looked up in the rows and the other in the XML.
std::vector<ConfigRow> BuildRows() {
    return {Row("BuildInfo", "Build1", {{"BuildID", "1"}, {"BuildLv", "1"}}),
            Row("BuildInfo", "Build2", {{"BuildID", "2"}, {"BuildLv", "2"}}),
            Row("BuildInfo", "Build3", {{"BuildID", "3"}, {"BuildLv", "3"}})};
}

// The rows carry no state column, so the BuffState of 2 that the first-start test expects for
// Buff2 does not come from a cell of that name.
std::vector<ConfigRow> BuffRows() {
    return {Row("BuffInfo", "Buff1", {{"BuffId", "1"}, {"BuffLv", "1"}, {"BuffType", "1"}}),
            Row("BuffInfo", "Buff2", {{"BuffId", "2"}, {"BuffLv", "1"}, {"BuffType", "2"}})};
}

// The three Cond shapes each take a different path: "3|10" gives level 3 and goal 10, "25" without
// a bar is a goal alone with level 0, and "x|y" has no number on either side and gives 0 and 0.
std::vector<ConfigRow> TaskRows() {
    return {Row("TaskInfo", "Task1", {{"TaskId", "1"}, {"Cond", "3|10"}}),
            Row("TaskInfo", "Task2", {{"TaskId", "2"}, {"Cond", "25"}}),
            Row("TaskInfo", "Task3", {{"TaskId", "3"}, {"Cond", "x|y"}})};
}

// Names come back in document order, which lets a test see where a record was added and that an
// update did not move it. The tree must already be loaded.
std::vector<std::string> ElementNames(const std::unique_ptr<pugi::xml_document>& tree) {
    std::vector<std::string> names;
    for (const pugi::xml_node& child : tree->document_element().children()) {
        names.emplace_back(child.name());
    }
    return names;
}

// GoogleTest builds a new fixture object for each test, so each one gets its own world although
// the stores themselves are static.
class RecordStoreTest : public ::testing::Test {
protected:
    RecordWorld world;
};

}  // namespace

TEST_F(RecordStoreTest, FirstStart_CreatesSixBlocksWithALevelOneUnitOnTheFirst) {
    ManagerBlock::LoadBlockInfoXml();

    // The raw file is read before the store is asked, so the stored form is checked on its own:
    // Base64 on a single line around the encrypted XML.
    const std::string content = ReadFile(world.RecordFile("BlockInfoXML"));
    EXPECT_EQ(content.find('\n'), std::string::npos) << "one line of Base64";
    std::optional<std::string> plain = XmlManager::Decrypt(content);
    ASSERT_TRUE(plain);
    // A search by rfind from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(plain->rfind("<BlockInfo>", 0), 0u) << "no declaration, the root comes first";

    std::vector<ModelBlock> blocks = ManagerBlock::GetBlockXmlData();
    // The size is asserted, not just expected, because the loop below indexes up to 5.
    ASSERT_EQ(blocks.size(), 6u);
    for (int id = 0; id < 6; ++id) {
        EXPECT_EQ(blocks[id].BlockId, id);
        EXPECT_EQ(blocks[id].BuildId, id == 0 ? "1" : "0");
        EXPECT_EQ(blocks[id].BuildLv, id == 0 ? 1 : 0);
        EXPECT_EQ(blocks[id].BuildState, 0);
    }
}

TEST_F(RecordStoreTest, FirstStart_OtherStoresHoldOneRecordPerTableRow) {
    ManagerBuff::LoadBuffInfoXml(BuffRows());
    ManagerBuild::LoadBuildInfoXml(BuildRows());
    ManagerTask::LoadTaskInfoXml(TaskRows());

    auto buffs = ManagerBuff::GetBuffXmlData();
    ASSERT_EQ(buffs.size(), 2u);
    // The elements are pointers, so they are dereferenced to compare the records by value.
    EXPECT_EQ(*buffs[1], Buff(2, 1, 2, 2));

    auto builds = ManagerBuild::GetBuildXmlData();
    ASSERT_EQ(builds.size(), 3u);
    EXPECT_EQ(*builds[2], Build(3, "3", 0, 0));

    auto tasks = ManagerTask::GetTaskXmlData();
    ASSERT_EQ(tasks.size(), 3u);
    struct Expected {
        int needBuildLv;
        int needAchieveNum;
    };
    const Expected expected[] = {{3, 10}, {0, 25}, {0, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(tasks[i]->TaskId);
        EXPECT_EQ(tasks[i]->NeedBuildLv, expected[i].needBuildLv);
        EXPECT_EQ(tasks[i]->NeedAchieveNum, expected[i].needAchieveNum);
        EXPECT_EQ(tasks[i]->CurAchieveNum, 0);
        EXPECT_EQ(tasks[i]->IsGet, 0);
    }
}

TEST_F(RecordStoreTest, WriteBlock_AppendsAMissingRecordThenUpdatesItInPlace) {
    ManagerBlock::LoadBlockInfoXml();
    // A first start creates ids 0 to 5, so id 6 has no record yet and has to be appended.
    ManagerBlock::SetBlockXmlData(Block(6, "1", 4, 0));
    ASSERT_EQ(ElementNames(ManagerBlock::XelRoot).back(), "Block6");

    ManagerBlock::SetBlockXmlData(Block(6, "1", 5, 1));
    // Writing the first record after the last one shows that an update leaves the order alone; a
    // remove-and-append would put Block0 behind Block6.
    ManagerBlock::SetBlockXmlData(Block(0, "0", 0, 0));

    EXPECT_EQ(ElementNames(ManagerBlock::XelRoot),
              (std::vector<std::string>{"Block0", "Block1", "Block2", "Block3", "Block4", "Block5",
                                        "Block6"}));
    EXPECT_EQ(ManagerBlock::GetBlockXmlDataById(6), Block(6, "1", 5, 1));

    // What the store holds is what the file holds: a fresh open reads the same records.
    const std::vector<ModelBlock> inMemory = ManagerBlock::GetBlockXmlData();
    ManagerBlock::Reset();
    ManagerBlock::LoadBlockInfoXml();
    EXPECT_EQ(ManagerBlock::GetBlockXmlData(), inMemory);
}

TEST_F(RecordStoreTest, WriteTaskAndBuild_UpdateTheirRecordsInTheFile) {
    ManagerTask::LoadTaskInfoXml(TaskRows());
    ManagerBuild::LoadBuildInfoXml(BuildRows());

    ManagerTask::SetTaskXmlData(Task("2", 7, 25, 0, 1));
    ManagerBuild::SetBuildXmlData(Build(2, "2", 3, 4));

    ManagerTask::Reset();
    ManagerBuild::Reset();
    // The same rows are passed again on reopening, yet the values in the file must win: seeding
    // from the rows once more would bring CurAchieveNum back to 0.
    ManagerTask::LoadTaskInfoXml(TaskRows());
    ManagerBuild::LoadBuildInfoXml(BuildRows());
    EXPECT_EQ(ManagerTask::GetTaskXmlData()[1]->CurAchieveNum, 7);
    EXPECT_EQ(ManagerTask::GetTaskXmlData()[1]->IsGet, 1);
    EXPECT_EQ(ManagerBuild::GetBuildXmlData()[1]->BuyNum, 3);
    EXPECT_EQ(ManagerBuild::GetBuildXmlData()[1]->HistoryHaveNum, 4);
}

TEST_F(RecordStoreTest, ExistingFile_IsNeverReplacedByTheInitialContent) {
    ManagerBlock::LoadBlockInfoXml();
    // Level 9 cannot come from the initial content, which gives block 0 level 1, so reading 9
    // later proves the file was kept.
    ManagerBlock::SetBlockXmlData(Block(0, "1", 9, 0));
    ManagerBlock::Reset();

    ManagerBlock::LoadBlockInfoXml();

    EXPECT_EQ(ManagerBlock::GetBlockXmlDataById(0)->BuildLv, 9);
}

TEST_F(RecordStoreTest, ShippedInitialContent_IsUsedAndBuildsComeOutSortedByLevel) {
    // The records stand in the order 3, 1, 2, and Build2 has its id before its level, so neither
    // record order nor field order may matter to the reader.
    world.assets->Put("data/BuildInfoXML", R"(<BuildInfo>
  <Build3><BuildLv>3</BuildLv><BuildId>3</BuildId><BuyNum>1</BuyNum><HistoryHaveNum>1</HistoryHaveNum></Build3>
  <Build1><BuildLv>1</BuildLv><BuildId>1</BuildId><BuyNum>5</BuyNum><HistoryHaveNum>6</HistoryHaveNum></Build1>
  <Build2><BuildId>2</BuildId><BuildLv>2</BuildLv><BuyNum>0</BuyNum><HistoryHaveNum>0</HistoryHaveNum></Build2>
</BuildInfo>)");

    // The rows have no BuyNum and would seed it as 0, so the 5 found below shows that shipped
    // content takes precedence over the table rows.
    ManagerBuild::LoadBuildInfoXml(BuildRows());

    auto builds = ManagerBuild::GetBuildXmlData();
    ASSERT_EQ(builds.size(), 3u);
    EXPECT_EQ(builds[0]->BuildLv, 1);
    EXPECT_EQ(builds[0]->BuyNum, 5);
    EXPECT_EQ(builds[1]->BuildLv, 2);
    EXPECT_EQ(builds[2]->BuildLv, 3);
}

TEST_F(RecordStoreTest, ClosedStore_ReadsNothingAndIgnoresWrites) {
    EXPECT_TRUE(ManagerBlock::GetBlockXmlData().empty());
    EXPECT_TRUE(ManagerBuild::GetBuildXmlData().empty());
    EXPECT_TRUE(ManagerBuff::GetBuffXmlData().empty());
    EXPECT_TRUE(ManagerTask::GetTaskXmlData().empty());
    // A closed store answers with a default block, whereas an open store without the record
    // answers with an empty optional, as the test for id 17 shows. Callers can tell the two apart.
    EXPECT_EQ(ManagerBlock::GetBlockXmlDataById(2), ModelBlock{});

    ManagerBlock::SetBlockXmlData(Block(0, "1", 3, 0));
    ManagerTask::SetTaskXmlData(Task("1", 0, 0, 0, 0));

    // An ignored write must not create the file either, since an existing file is not replaced by
    // the initial content on a later load.
    EXPECT_FALSE(std::filesystem::exists(world.RecordFile("BlockInfoXML")));
    EXPECT_FALSE(std::filesystem::exists(world.RecordFile("TaskInfoXML")));
}

TEST_F(RecordStoreTest, ReadOne_MissingRecordGivesNothing) {
    ManagerBlock::LoadBlockInfoXml();
    EXPECT_FALSE(ManagerBlock::GetBlockXmlDataById(17).has_value());
}

TEST_F(RecordStoreTest, UnreadableFile_IsMovedAsideAndTheStoreStartsAfresh) {
    // AES-256 takes a 32-byte key, so this one has the right length and the case fails on the
    // content, not on the key size.
    const std::string otherKey = "11111111112222222222333333333344";
    platform::OpensslCipher cipher;
    struct Case {
        const char* name;
        std::string content;
    };
    // Each case gets one stage further than the one before: the first fails at Base64, the second
    // decodes but was encrypted with a different key, and the third decrypts properly but leaves
    // its Block0 element unclosed.
    const Case cases[] = {
        {"not Base64", "this is not base64 at all!"},
        {"another key",
         cipher.Base64Encode(cipher.Aes256EcbEncrypt("<BlockInfo></BlockInfo>", otherKey))},
        {"not XML", XmlManager::Encrypt("<BlockInfo><Block0>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagerBlock::Reset();
        const std::string file = world.RecordFile("BlockInfoXML");
        WriteFile(file, c.content);

        ManagerBlock::LoadBlockInfoXml();

        const std::vector<std::string> damaged = XmlManager::TakeDamagedFiles();
        // One entry in each pass also shows that files reported in earlier passes are not reported
        // again.
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_EQ(ReadFile(damaged[0]), c.content);
        EXPECT_TRUE(world.log->HasError(file));
        EXPECT_EQ(ManagerBlock::GetBlockXmlData().size(), 6u);
        ManagerBlock::SetBlockXmlData(Block(0, "1", 2, 0));
        EXPECT_EQ(ManagerBlock::GetBlockXmlDataById(0)->BuildLv, 2);
        // Checked again after a write, to show that the new store writes to its own file and not
        // to the one moved aside.
        EXPECT_EQ(ReadFile(damaged[0]), c.content);
    }
}

TEST_F(RecordStoreTest, RecordFields_UnparsableIntegerIsZero) {
    // Only BuildLv is bad; the record as a whole still loads, with that field as 0.
    world.assets->Put("data/BlockInfoXML",
                      "<BlockInfo><Block0><BlockId>0</BlockId><BuildId>1</BuildId>"
                      "<BuildLv>lots</BuildLv><BuildState>0</BuildState></Block0></BlockInfo>");
    ManagerBlock::LoadBlockInfoXml();

    EXPECT_EQ(ManagerBlock::GetBlockXmlDataById(0)->BuildLv, 0);
}

TEST_F(RecordStoreTest, ShippedInitialContentWithoutAFieldIsAPackagingErrorNamingTheFile) {
    world.assets->Put("data/BlockInfoXML",
                      "<BlockInfo><Block1><BlockId>1</BlockId><BuildId>0</BuildId><BuildLv>0"
                      "</BuildLv></Block1></BlockInfo>");
    try {
        ManagerBlock::LoadBlockInfoXml();
        // Reached only if the load does not throw; without it the test would pass when no error is
        // raised.
        ADD_FAILURE() << "the open should fail";
    } catch (const RecordFileError& error) {
        EXPECT_NE(std::string(error.what()).find("BuildState"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("BlockInfoXML"), std::string::npos);
    }
}

namespace {

// Both values lie outside a 32-bit int, whose largest value is 2147483647. They become 0 and are
// not clamped to the nearest limit.
TEST(RecordFieldsTest, NumberBeyondAnIntIsZeroWithALogLineNamingFileRecordAndField) {
    testing_support::RecordWorld world;
    world.assets->Put("data/BuildInfoXML",
                      "<BuildInfo><Build1><BuildId>1</BuildId><BuildLv>1</BuildLv>"
                      "<BuyNum>99999999999</BuyNum><HistoryHaveNum>-99999999999</HistoryHaveNum>"
                      "</Build1></BuildInfo>");
    // No rows are needed, because the shipped content already supplies the one record.
    ManagerBuild::LoadBuildInfoXml({});
    const auto builds = ManagerBuild::GetBuildXmlData();

    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(builds[0]->BuyNum, 0);
    EXPECT_EQ(builds[0]->HistoryHaveNum, 0);
    const std::string file = world.RecordFile("BuildInfoXML");
    EXPECT_TRUE(world.log->HasError("record file " + file +
                                    ": record Build1 field BuyNum holds \"99999999999\""));
    EXPECT_TRUE(world.log->HasError("record Build1 field HistoryHaveNum holds"));
}

}  // namespace
