// A damaged record file costs only its own store: the game starts, keeps the damaged file
// aside, begins that store afresh, keeps everything else and tells the player.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/ManagerBlock.h"
#include "core/ManagerTask.h"
#include "core/XmlManager.h"
#include "game/DataManager.h"
#include "platform/engine/Label.h"
#include "support/MainSceneWorld.h"
#include "ui/CanvasManager.h"

namespace damaged_record_test {

namespace fs = std::filesystem;
using testing_support::MainSceneWorld;

constexpr const char* RecordsResetText =
    "Part of your saved game could not be read and was started afresh; the rest is kept, and "
    "so is the damaged file.";

/// A board of our own: a level-5 dog on block 2, so a fresh board looks different.
std::string OwnBoard() {
    // Six records, as many as a fresh board has, so the tests tell the two apart by the level on
    // block 2: 5 here, 0 on a fresh board.
    std::vector<std::pair<std::string, XmlManager::RecordFields>> records;
    for (int id = 0; id < 6; ++id) {
        const bool dog = id == 2;
        records.emplace_back("Block" + std::to_string(id),
                             XmlManager::RecordFields{{"BlockId", std::to_string(id)},
                                                      {"BuildId", dog ? "1" : "0"},
                                                      {"BuildLv", dog ? "5" : "0"},
                                                      {"BuildState", "0"}});
    }
    return XmlManager::Encrypt(XmlManager::BuildDocument("BlockInfo", records));
}

/// Damages the file at path (it may hold a good save of its store, or nothing yet).
using Damage = std::function<void(const std::string& path)>;

void Write(const std::string& path, const std::string& content) {
    testing_support::WriteFile(path, content);
}

// The name becomes the test's suffix in the suite below, so it must be unique and hold only
// letters, digits or underscores.
struct DamageCase {
    const char* name;
    Damage damage;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

const DamageCase Cases[] = {
    {"Empty", [](const std::string& path) { Write(path, ""); }},
    {"RandomBytes",
     [](const std::string& path) {
         std::string bytes;
         // A fixed seed gives the same 700 bytes on each run, so a failure can be repeated.
         // Unsigned overflow wraps by definition; the first state is 3554416254, and its bits 16
         // to 23 give the byte 0xDC.
         unsigned state = 12345;
         for (int i = 0; i < 700; ++i) {
             state = state * 1103515245u + 12345u;
             bytes.push_back(char(state >> 16));
         }
         Write(path, bytes);
     }},
    {"Truncated",
     [](const std::string& path) {
         const std::string good = OwnBoard();
         Write(path, good.substr(0, good.size() / 2));
     }},
    {"FlippedByteInTheLastBlock",
     [](const std::string& path) {
         std::string good = OwnBoard();
         // Steps back from the last character before the padding: in "wxyz==" that is z at index
         // 3, so x at index 1 is changed.
         const std::size_t at = good.find_last_not_of('=') - 2;
         // Swaps one valid base64 letter for another, so the text still decodes at the same length
         // and the damage lies in the decoded bytes. An 'A' has to become 'B', or nothing would
         // change.
         good[at] = good[at] == 'A' ? 'B' : 'A';
         Write(path, good);
     }},
    {"NotBase64", [](const std::string& path) { Write(path, "this is not base64 at all!"); }},
    {"CipherOfBrokenXml",
     [](const std::string& path) { Write(path, XmlManager::Encrypt("<BlockInfo><Block0>")); }},
    {"CipherOfAnotherStore",
     [](const std::string& path) {
         // Decrypts to well-formed XML, but its root is TaskInfo where the board's file has
         // BlockInfo.
         Write(path, XmlManager::Encrypt("<TaskInfo><Task1><TaskId>1</TaskId></Task1></TaskInfo>"));
     }},
    {"RecordWithoutItsFields",
     [](const std::string& path) {
         // The root and the record name are right, but BuildId, BuildLv and BuildState are absent.
         Write(path, XmlManager::Encrypt("<BlockInfo><Block0><BlockId>0</BlockId></Block0>"
                                         "</BlockInfo>"));
     }},
    {"HugeDataAppended",
     [](const std::string& path) {
         // The padding alone is one byte over the limit, so the file is too big however short the
         // good board in front of it is.
         Write(path, OwnBoard() + std::string(XmlManager::MaxRecordFileBytes + 1, 'A'));
     }},
    {"SymlinkToDevZero",
     [](const std::string& path) { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); }},
    {"SymlinkToAGoodFileElsewhere",
     [](const std::string& path) {
         // This name does not begin with the ".corrupt-" form that AsideOf looks for, so the
         // link's target is not mistaken for the kept file.
         const std::string elsewhere = path + "-elsewhere";
         Write(elsewhere, OwnBoard());
         // A failed assertion leaves only this lambda, not the test; the lstat check in the test
         // then stops it, as there is no file at the path.
         ASSERT_EQ(::symlink(elsewhere.c_str(), path.c_str()), 0);
     }},
    {"NamedPipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    {"Folder", [](const std::string& path) { fs::create_directory(path); }},
};

/// Where the damaged file was moved, or "".
std::string AsideOf(const std::string& folder, const std::string& file) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // With position 0, rfind tests only whether the name starts with this prefix.
        if (name.rfind(file + ".corrupt-", 0) == 0) {
            return entry.path().string();
        }
    }
    return "";
}

// Gives no value when the warning line is missing, hidden or without a label, so a test can tell
// "not shown" from a wrong text.
std::optional<std::string> WarningShown(MainSceneWorld& world) {
    engine::GameObject* line = world.Find<CanvasManager>().Warning.Get();
    if (!line || !line->activeSelf()) {
        return std::nullopt;
    }
    auto* label = line->GetComponentInChildren<engine::Label>(true);
    return label ? std::optional<std::string>(label->text()) : std::nullopt;
}

class DamagedBlockFile : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedBlockFile, IsKeptAsideTheBoardStartsAfreshTheRestIsKeptAndThePlayerIsTold) {
    MainSceneWorld world;
    // The balances and the level live in the settings store, not in the record file, so they have
    // to survive the damage.
    world.store->SetString("Coins", "12345");
    world.store->SetInt("CoinsUnit", 1);
    world.store->SetInt("Level", 4);
    const std::string file = world.folder.File("BlockInfoXML.xml");
    GetParam().damage(file);
    struct stat before {};
    // lstat looks at the entry itself: it does not follow a link to /dev/zero or open the pipe,
    // which could block.
    ASSERT_EQ(::lstat(file.c_str(), &before), 0);

    ASSERT_NO_THROW(world.Start(3));

    // The damaged file is kept beside the save, as it was.
    const std::string aside = AsideOf(world.folder.Path(), "BlockInfoXML.xml");
    ASSERT_FALSE(aside.empty());
    struct stat kept {};
    ASSERT_EQ(::lstat(aside.c_str(), &kept), 0);
    // The same inode shows the entry was moved and not copied. This works for links, pipes and
    // folders too, whose contents could not be compared.
    EXPECT_EQ(kept.st_ino, before.st_ino);
    EXPECT_TRUE(world.log->HasError(file)) << "the log names the file";
    EXPECT_TRUE(world.log->HasError(aside)) << "the log says where it is kept";
    // The board is a new player's: six blocks, a level-1 dog on the first, in a sound file.
    const std::vector<ModelBlock> board = ManagerBlock::GetBlockXmlData();
    ASSERT_EQ(board.size(), 6u);
    EXPECT_EQ(board[0].BuildLv, 1);
    EXPECT_EQ(board[2].BuildLv, 0);
    // Checked without following links, so a new board written through the old symlink would fail
    // here.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_TRUE(XmlManager::Decrypt(testing_support::ReadFile(file)).has_value());
    // The balances and the level are kept.
    EXPECT_DOUBLE_EQ(DataManager::coins.number, 12345);
    EXPECT_EQ(DataManager::lv, 4);
    EXPECT_EQ(WarningShown(world), RecordsResetText);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedBlockFile, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedRecordFile, ADamagedTaskFileLeavesTheBoardAsItWas) {
    MainSceneWorld world;
    testing_support::WriteFile(world.folder.File("BlockInfoXML.xml"), OwnBoard());
    testing_support::WriteFile(world.folder.File("TaskInfoXML.xml"), "garbage");

    ASSERT_NO_THROW(world.Start(3));

    EXPECT_EQ(ManagerBlock::GetBlockXmlData().at(2).BuildLv, 5);
    EXPECT_FALSE(ManagerTask::GetTaskXmlData().empty());
    EXPECT_FALSE(AsideOf(world.folder.Path(), "TaskInfoXML.xml").empty());
    EXPECT_TRUE(AsideOf(world.folder.Path(), "BlockInfoXML.xml").empty());
    EXPECT_EQ(WarningShown(world), RecordsResetText);
}

// Loads the records directly, without starting the scene. Reset comes before each load so that the
// second one reads the newly damaged file and not the records already in memory.
TEST(DamagedRecordFile, ASecondDamageNeverReplacesTheFirstKeptCopy) {
    std::vector<std::string> asides;
    MainSceneWorld world;
    const std::string file = world.folder.File("BlockInfoXML.xml");
    for (const char* content : {"first damage", "second damage"}) {
        testing_support::WriteFile(file, content);
        ManagerBlock::Reset();
        ManagerBlock::LoadBlockInfoXml();
        // at(0) throws if the load reported no damaged file, which fails the test here.
        asides.push_back(XmlManager::TakeDamagedFiles().at(0));
    }
    ASSERT_NE(asides[0], asides[1]);
    EXPECT_EQ(testing_support::ReadFile(asides[0]), "first damage");
    EXPECT_EQ(testing_support::ReadFile(asides[1]), "second damage");
}

// The counterpart to the damaged cases: a good board loads with its level-5 dog and raises no
// warning.
TEST(DamagedRecordFile, ASoundSaveShowsNoNotice) {
    MainSceneWorld world;
    testing_support::WriteFile(world.folder.File("BlockInfoXML.xml"), OwnBoard());
    world.Start(3);
    EXPECT_EQ(ManagerBlock::GetBlockXmlData().at(2).BuildLv, 5);
    EXPECT_FALSE(WarningShown(world).has_value());
    // Other errors may be logged; only those that mention a record file fail the test.
    for (const std::string& error : world.log->errors) {
        EXPECT_EQ(error.find("record file"), std::string::npos) << error;
    }
}

}  // namespace damaged_record_test
