/*
 * Checks that the block record file and the settings database change together: at the close of the
 * outermost SaveAction, or not at all. The fixture puts a database store into Services and loads
 * the blocks. WriteAction then changes a block level and a setting, while LevelOnDisk and
 * Committed look past the running game at what has reached the disk. The last test swaps in a
 * store whose commits can be made to fail.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/ManagerBlock.h"
#include "core/SaveAction.h"
#include "core/XmlManager.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "support/RecordWorld.h"

namespace {

/// The record world over the desktop's settings database.
class SaveActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store goes in before the blocks are loaded, because loading looks for journal
        // entries in it.
        store = &platform::Services::Set<platform::ISettingsStore>(
            std::make_unique<platform::SqliteSettingsStore>(world.folder.File("settings.db")));
        ManagerBlock::LoadBlockInfoXml();
    }

    /// The level stored for block 1 in the file on disk.
    int LevelOnDisk() {
        auto tree = XmlManager::DecrtyptLoadXML(world.RecordFile("BlockInfoXML"));
        // A missing node reads as 0 in pugixml, so 0 also covers a block with no level in the
        // file.
        return tree->document_element().child("Block1").child("BuildLv").text().as_int();
    }
    /// What a second program reading the database finds committed for a key.
    std::optional<std::string> Committed(const char* key) {
        // A connection of its own sees only committed rows, not what the game's store still holds
        // back.
        platform::SqliteSettingsStore reader(world.folder.File("settings.db"));
        return reader.GetString(key);
    }
    void WriteAction(int level) {
        ModelBlock block;
        block.BlockId = 1;
        block.BuildId = "1";
        block.BuildLv = level;
        ManagerBlock::SetBlockXmlData(block);
        ManagerUserInfo::SetDataByKey("Coins", std::string_view("12.5"));
    }

    testing_support::RecordWorld world;
    platform::ISettingsStore* store = nullptr;
};

/// Commits fail while `full` is set, as on a full disk.
class FullDiskStore final : public platform::ISettingsStore {
public:
    std::optional<int> GetInt(std::string_view k) const override { return inner.GetInt(k); }
    std::optional<float> GetFloat(std::string_view k) const override { return inner.GetFloat(k); }
    std::optional<std::string> GetString(std::string_view k) const override {
        return inner.GetString(k);
    }
    bool HasKey(std::string_view k) const override { return inner.HasKey(k); }
    void SetInt(std::string_view k, int v) override { inner.SetInt(k, v); }
    void SetFloat(std::string_view k, float v) override { inner.SetFloat(k, v); }
    void SetString(std::string_view k, std::string_view v) override { inner.SetString(k, v); }
    void DeleteKey(std::string_view k) override { inner.DeleteKey(k); }
    std::uint64_t WriteCount() const override { return inner.WriteCount(); }
    // Leaves inner untouched, so the values and journal entries of a failed commit stay there for
    // a later one; Rollback keeps them too.
    bool Commit() override { return !full; }
    void CommitIfDue() override {}
    void Rollback() override {}
    void Save() override {}
    void SetJournalEntry(std::string_view n, std::string_view c) override {
        inner.SetJournalEntry(n, c);
    }
    void DeleteJournalEntry(std::string_view n) override { inner.DeleteJournalEntry(n); }
    std::optional<std::string> GetJournalEntry(std::string_view n) const override {
        return inner.GetJournalEntry(n);
    }
    platform::MemorySettingsStore inner;
    bool full = false;
};

}  // namespace

TEST_F(SaveActionTest, Nested_OnlyTheOutermostCloseSavesAndItSavesEverything) {
    {
        SaveAction outer;
        {
            SaveAction inner;
            WriteAction(5);
        }
        EXPECT_EQ(ManagerBlock::GetBlockXmlDataById(1)->BuildLv, 5);  // read back at once
        // The inner action has closed by now, but the outer one is still open, so file and
        // database must both hold the old state.
        EXPECT_EQ(LevelOnDisk(), 0);
        EXPECT_FALSE(Committed("Coins").has_value());
    }
    EXPECT_EQ(LevelOnDisk(), 5);
    EXPECT_EQ(Committed("Coins"), "12.5");
    EXPECT_FALSE(store->GetJournalEntry("BlockInfoXML.xml").has_value());
}

TEST_F(SaveActionTest, LeftByAnException_SavesNothingOfIt) {
    try {
        SaveAction action;
        WriteAction(7);
        // Unwinding destroys the action while the exception is in flight, which must drop its
        // writes instead of saving them.
        throw std::runtime_error("half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(LevelOnDisk(), 0);
    EXPECT_FALSE(store->HasKey("Coins"));
    {
        // An action that saves normally would carry along any leftover of the failed one, so level
        // 7 and the coins are looked for again after it.
        SaveAction next;
        ManagerUserInfo::SetDataByKey("Level", 2);
    }
    EXPECT_FALSE(Committed("Coins").has_value());
    EXPECT_EQ(LevelOnDisk(), 0);
}

TEST_F(SaveActionTest, JournalEntryLeftByAKill_IsWrittenBeforeTheRecordsAreRead) {
    ManagerBlock::Reset();
    const std::string content = XmlManager::Encrypt(
        "<BlockInfo><Block1><BlockId>1</BlockId><BuildId>1</BuildId><BuildLv>9</BuildLv>"
        "<BuildState>0</BuildState></Block1></BlockInfo>");
    // The state after a kill between the commit and the file's replacement. The entry holds the
    // encrypted text just as the file must, so both compare byte for byte.
    store->SetJournalEntry("BlockInfoXML.xml", content);
    store->Commit();

    ManagerBlock::LoadBlockInfoXml();

    EXPECT_EQ(ManagerBlock::GetBlockXmlDataById(1)->BuildLv, 9);
    EXPECT_EQ(testing_support::ReadFile(world.RecordFile("BlockInfoXML")), content);
    EXPECT_FALSE(store->GetJournalEntry("BlockInfoXML.xml").has_value());
}

TEST(SaveActionFullDisk, FailedCommit_WritesNoRecordUntilACommitSucceeds) {
    testing_support::RecordWorld world;
    auto& full =
        platform::Services::Set<platform::ISettingsStore>(std::make_unique<FullDiskStore>());
    ManagerBlock::LoadBlockInfoXml();
    const std::string before = testing_support::ReadFile(world.RecordFile("BlockInfoXML"));
    full.full = true;
    ModelBlock block;
    block.BlockId = 2;
    block.BuildId = "1";
    block.BuildLv = 4;
    ManagerBlock::SetBlockXmlData(block);
    EXPECT_EQ(testing_support::ReadFile(world.RecordFile("BlockInfoXML")), before);

    // An action that changes nothing is enough: its commit succeeds, and level 4 must then survive
    // a reload.
    full.full = false;
    { SaveAction next; }
    ManagerBlock::Reset();
    ManagerBlock::LoadBlockInfoXml();
    EXPECT_EQ(ManagerBlock::GetBlockXmlDataById(2)->BuildLv, 4);
}
