/*
 * Checks the layer that turns XML text into encrypted record files and back: the path of a file,
 * the encryption round trip, creation, loading, serializing and updating a single record. The key
 * for all of this comes from GameSettings, which is shared by the whole process, so a test that
 * changes the settings asset calls GameSettings::Reset first to have it read again.
 */
#include <gtest/gtest.h>

#include "core/XmlManager.h"
#include "support/RecordWorld.h"

using testing_support::ReadFile;
using testing_support::RecordWorld;
using testing_support::WriteFile;

namespace {

class XmlManagerTest : public ::testing::Test {
protected:
    RecordWorld world;
};

}  // namespace

TEST_F(XmlManagerTest, PersistentFilePath_IsThePrivateFolderFileNameAndXml) {
    EXPECT_EQ(XmlManager::GetPersistentFilePath("BlockInfoXML"),
              world.folder.Path() + "/BlockInfoXML.xml");
}

TEST_F(XmlManagerTest, EncryptThenDecrypt_GivesTheTextBackAndIsDeterministic) {
    const std::string text =
        "<TaskInfo>\n  <Task1>\n    <TaskId>1</TaskId>\n  </Task1>\n</TaskInfo>";
    const std::string once = XmlManager::Encrypt(text);
    EXPECT_EQ(XmlManager::Decrypt(once), text);
    // ECB with one fixed key: re-encrypting a decrypted file yields the same file.
    EXPECT_EQ(XmlManager::Encrypt(*XmlManager::Decrypt(once)), once);
}

TEST_F(XmlManagerTest, Decrypt_GarbageGivesNothing) {
    // The two inputs are rejected for different reasons. The first has characters outside the
    // Base64 alphabet; the second is valid Base64, but its length is not a multiple of the 16-byte
    // AES block.
    EXPECT_FALSE(XmlManager::Decrypt("not base64!").has_value());
    EXPECT_FALSE(XmlManager::Decrypt("QUJD").has_value()) << "three bytes are not a block";
}

TEST_F(XmlManagerTest, InitFile_CreatesOnlyAMissingFile) {
    const std::string file = world.RecordFile("TaskInfoXML");
    XmlManager::InitFile(file, "<TaskInfo />");
    const std::string created = ReadFile(file);
    EXPECT_EQ(XmlManager::Decrypt(created), "<TaskInfo />");

    // The content differs on purpose: encryption is deterministic, so rewriting the same text
    // would leave identical bytes and go unnoticed.
    XmlManager::InitFile(file, "<TaskInfo><Other /></TaskInfo>");
    EXPECT_EQ(ReadFile(file), created);
}

TEST_F(XmlManagerTest, DecrtyptLoadXML_MissingFileGivesNoTree) {
    EXPECT_EQ(XmlManager::DecrtyptLoadXML(world.RecordFile("Nothing")), nullptr);
}

TEST_F(XmlManagerTest, Serialize_IndentsAndLeavesOutTheDeclaration) {
    pugi::xml_document document;
    document.append_child("BuffInfo").append_child("Buff1").append_child("BuffId").text().set("1");
    EXPECT_EQ(XmlManager::Serialize(document.document_element()),
              "<BuffInfo>\n  <Buff1>\n    <BuffId>1</BuffId>\n  </Buff1>\n</BuffInfo>\n");
}

TEST_F(XmlManagerTest, SetElementValue_ChangesOnlyTheFieldsTheStoredRecordHas) {
    const std::string file = world.RecordFile("BuildInfoXML");
    pugi::xml_document tree;
    tree.load_string(
        "<BuildInfo><Build1><BuildLv>1</BuildLv><BuyNum>0</BuyNum></Build1></BuildInfo>");
    // The update has one field with a new value, BuyNum going from 0 to 4, and one field,
    // HistoryHaveNum, that the stored record lacks.
    pugi::xml_document update;
    update.load_string(
        "<Build1><BuildLv>1</BuildLv><BuyNum>4</BuyNum><HistoryHaveNum>9</HistoryHaveNum>"
        "</Build1>");

    XmlManager::SetElementValue(file, tree.document_element(), "Build1", update.document_element());

    // The file did not exist before the call, so loading it back also proves that the whole tree
    // was written, not just changed in memory.
    std::unique_ptr<pugi::xml_document> saved = XmlManager::DecrtyptLoadXML(file);
    ASSERT_NE(saved, nullptr);
    pugi::xml_node record = saved->child("BuildInfo").child("Build1");
    EXPECT_STREQ(record.child("BuyNum").text().get(), "4");
    EXPECT_FALSE(record.child("HistoryHaveNum")) << "fields are neither added nor removed";
}

TEST_F(XmlManagerTest, RecordKey_ComesFromTheSettingsAndMustBe32Bytes) {
    const std::string withKey = XmlManager::Encrypt("<A />");
    // From here on each step replaces the settings and expects a different outcome: another
    // 32-byte key changes the ciphertext, while a 3-byte key, malformed JSON and a missing asset
    // each raise SettingsError.
    GameSettings::Reset();
    world.assets->Put("settings", R"({"recordKey": "12345678901234567890123456789012"})");
    EXPECT_NE(XmlManager::Encrypt("<A />"), withKey);

    GameSettings::Reset();
    world.assets->Put("settings", R"({"recordKey": "123"})");
    EXPECT_THROW(XmlManager::Encrypt("<A />"), SettingsError);
    GameSettings::Reset();
    world.assets->Put("settings", "{ not json");
    EXPECT_THROW(XmlManager::Encrypt("<A />"), SettingsError);
    GameSettings::Reset();
    world.assets->Remove("settings");
    EXPECT_THROW(XmlManager::Encrypt("<A />"), SettingsError);
}

TEST(GameSettingsTest, ShippedSettings_HoldTheRecordKey) {
    // This test reads the real assets directory instead of a RecordWorld, so it clears the shared
    // services and settings before and after itself.
    platform::Services::Reset();
    GameSettings::Reset();
    platform::Services::Set<platform::IAssets>(
        std::make_unique<platform::DirectoryAssets>(LAPDOGS_ASSETS_DIR));
    EXPECT_EQ(GameSettings::Get().recordKey, testing_support::RecordKey);
    GameSettings::Reset();
    platform::Services::Reset();
}
