/*
 * Checks the text code that carries a whole save, settings and record files, from one device to
 * another. The fixture fills a world with known values; the tests encode it, change the world and
 * import the code again, comparing complete saves before and after. Broken codes come from a table
 * of functions, each paired with the problem that Import must report without changing anything.
 * CodeAround gives some of them a correct checksum, so that only the version or the contents can
 * be the reason for refusal.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "platform/services/ICipher.h"
#include "platform/services/IFiles.h"
#include "services/SaveCode.h"
#include "support/RecordWorld.h"

namespace {

using testing_support::RecordWorld;

/// A well-formed code around arbitrary contents, as a newer or foreign game might write.
std::string CodeAround(const std::string& contents, const std::string& head) {
    // Eight hex digits and the terminating zero. The checksum is a bitwise CRC-32 over the raw
    // contents, not over their Base64 text, and the code reads head, checksum, colon, Base64.
    char crc[9];
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : contents) {
        c ^= b;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
    }
    std::snprintf(crc, sizeof crc, "%08x", c ^ 0xFFFFFFFFu);
    return head + crc + ":" + platform::Services::Get<platform::ICipher>().Base64Encode(contents);
}

/// A save with a value of every kind and a content for every record file.
class SaveCodeTest : public testing::Test {
protected:
    SaveCodeTest() {
        world.store->SetInt("playerLevel", 17);
        // 0.1 has no exact binary form, so a code that rounded its decimal text would fail the
        // exact comparison. The name below does the same for quotes, an ampersand and non-ASCII
        // letters.
        world.store->SetFloat("buffTime", 0.1f);
        world.store->SetString("playerName", "Bello & Co. \"ß\" = ✓");
        for (const std::string& name : SaveCode::RecordFiles) {
            platform::Services::Get<platform::IFiles>().WriteText(world.RecordFile(name),
                                                                  "record of " + name);
        }
        world.store->Commit();
    }

    RecordWorld world;
};

TEST_F(SaveCodeTest, ACodeCarriesEveryStoredValueAndRecordFileExactly) {
    const SaveCode::Save save = SaveCode::Current();
    ASSERT_EQ(save.settings.size(), 3u);
    EXPECT_EQ(std::get<float>(save.settings.at("buffTime")), 0.1f);
    EXPECT_EQ(save.files.at("TaskInfoXML"), "record of TaskInfoXML");

    const std::string code = SaveCode::Encode(save);
    EXPECT_EQ(code.rfind("LAPDOGS-SAVE:1:", 0), 0u);
    const SaveCode::Reading reading = SaveCode::Decode(code);
    EXPECT_EQ(reading.problem, SaveCode::Problem::None);
    EXPECT_EQ(reading.save, save);
}

TEST_F(SaveCodeTest, ImportReplacesTheWholeSaveInOneCommit) {
    const std::string code = SaveCode::Encode(SaveCode::Current());
    const SaveCode::Save before = SaveCode::Current();
    // The other device's game went on: another level, a key the code does not have, new files.
    world.store->SetInt("playerLevel", 3);
    world.store->SetInt("onlyHere", 1);
    for (const std::string& name : SaveCode::RecordFiles) {
        platform::Services::Get<platform::IFiles>().WriteText(world.RecordFile(name), "other");
    }
    world.store->Commit();
    // Counted after the test's own commit, so the difference below is the import's alone.
    const int commits = world.store->CommitCount();

    EXPECT_EQ(SaveCode::Import(code), SaveCode::Problem::None);

    EXPECT_EQ(world.store->CommitCount(), commits + 1);
    // Importing also removes keys that the code does not have; merging would leave this one
    // behind.
    EXPECT_FALSE(world.store->HasKey("onlyHere"));
    EXPECT_EQ(world.store->GetInt("playerLevel"), 17);
    EXPECT_EQ(testing_support::ReadFile(world.RecordFile("BlockInfoXML")),
              "record of BlockInfoXML");
    EXPECT_EQ(SaveCode::Current(), before);
}

struct BadCode {
    const char* name;
    // A function rather than a finished string, because the table is built before a fixture
    // exists, while the good code and the cipher in CodeAround need a running world.
    std::function<std::string(const std::string& good)> make;
    SaveCode::Problem problem;
};

class SaveCodeProblems : public SaveCodeTest, public testing::WithParamInterface<BadCode> {};

TEST_P(SaveCodeProblems, AreNamedAndChangeNothing) {
    const std::string good = SaveCode::Encode(SaveCode::Current());
    // Moves the game away from the code's state: a bad code applied even in part could bring level
    // 17 back in place of 5, and the comparison below would show it.
    world.store->SetInt("playerLevel", 5);
    world.store->Commit();
    const SaveCode::Save current = SaveCode::Current();

    EXPECT_EQ(SaveCode::Import(GetParam().make(good)), GetParam().problem);
    EXPECT_EQ(SaveCode::Current(), current);
    EXPECT_NE(SaveCode::ProblemKey(GetParam().problem), "");
}

const std::string Contents = R"({"settings":{},"files":{}})";

/// Well-formed contents with every record file and one stored float of the given text.
std::string ContentsWithFloat(const std::string& text) {
    // The float travels as quoted text, which lets the cases below put in words such as nan that
    // JSON has no number for. All four record files are named, so a missing one cannot be the
    // reason for refusal.
    return R"({"settings":{"buffTime":{"float":")" + text +
           R"("}},"files":{"BlockInfoXML":"","BuildInfoXML":"","TaskInfoXML":"","BuffInfoXML":""}})";
}

// The head "LAPDOGS-SAVE:1:" has 15 characters. Cutting at 13 therefore keeps the version and
// replaces the game's name, and cutting at 14 replaces the version digit as well. The same
// Contents count as Newer under version 2 and as Damaged under version 1, so the version is judged
// before the contents.
INSTANTIATE_TEST_SUITE_P(
    Codes, SaveCodeProblems,
    testing::Values(
        BadCode{"Empty", [](const std::string&) { return std::string(); },
                SaveCode::Problem::NotASaveCode},
        BadCode{"SomeText", [](const std::string&) { return std::string("hello there"); },
                SaveCode::Problem::NotASaveCode},
        BadCode{"AnotherGamesCode",
                [](const std::string& good) { return "PUPPIES-SAVE:" + good.substr(13); },
                SaveCode::Problem::NotASaveCode},
        BadCode{"NewerVersion",
                [](const std::string&) { return CodeAround(Contents, "LAPDOGS-SAVE:2:"); },
                SaveCode::Problem::Newer},
        BadCode{"CutShort",
                [](const std::string& good) { return good.substr(0, good.size() - 10); },
                SaveCode::Problem::Damaged},
        BadCode{"OneLetterChanged",
                [](const std::string& good) {
                    std::string bad = good;
                    char& c = bad[bad.size() / 2];
                    // Swapping for A, or for B where A already stands, always changes the letter
                    // and stays within the Base64 alphabet, so the code still looks well-formed.
                    c = c == 'A' ? 'B' : 'A';
                    return bad;
                },
                SaveCode::Problem::Damaged},
        BadCode{"WrongChecksum",
                [](const std::string& good) {
                    std::string bad = good;
                    // Index 15 is the first checksum digit, right after the head; the contents
                    // stay intact.
                    bad[15] = bad[15] == '0' ? '1' : '0';
                    return bad;
                },
                SaveCode::Problem::Damaged},
        BadCode{"NoVersion",
                [](const std::string& good) { return "LAPDOGS-SAVE:x" + good.substr(14); },
                SaveCode::Problem::Damaged},
        BadCode{"RecordFilesMissing",
                [](const std::string&) { return CodeAround(Contents, "LAPDOGS-SAVE:1:"); },
                SaveCode::Problem::Damaged},
        // A stored time or multiplier that is no number would break every sum it enters.
        BadCode{"NotANumber",
                [](const std::string&) {
                    return CodeAround(ContentsWithFloat("nan"), "LAPDOGS-SAVE:1:");
                },
                SaveCode::Problem::Damaged},
        BadCode{"Infinite",
                [](const std::string&) {
                    return CodeAround(ContentsWithFloat("-inf"), "LAPDOGS-SAVE:1:");
                },
                SaveCode::Problem::Damaged},
        BadCode{"TooLargeForAFloat",
                [](const std::string&) {
                    // The largest float is about 3.4e38, so 1e39 fits a double but not a float.
                    return CodeAround(ContentsWithFloat("1e39"), "LAPDOGS-SAVE:1:");
                },
                SaveCode::Problem::Damaged}),
    [](const testing::TestParamInfo<BadCode>& info) { return info.param.name; });

TEST_F(SaveCodeTest, BlanksAndLineBreaksOfAPastedCodeAreIgnored) {
    const std::string code = SaveCode::Encode(SaveCode::Current());
    std::string pasted = "  \n";
    // Pieces of 40 put breaks inside the Base64 text too: the first holds the 15 characters of the
    // head, 8 of checksum, a colon and 16 of Base64.
    for (std::size_t i = 0; i < code.size(); i += 40) {
        pasted += code.substr(i, 40) + "\r\n";
    }
    EXPECT_EQ(SaveCode::Decode(pasted).problem, SaveCode::Problem::None);
}

}  // namespace
