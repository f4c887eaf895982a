/*
 * Fills a temporary folder with files and checks which text DirectoryAssets finds for a resource
 * name given without its ending. Every row of the table at the end runs as a test with a fresh
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/desktop/DirectoryAssets.h"
#include "support/RecordWorld.h"

using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

struct AssetCase {
    const char* name;
    const char* resource;
    // No value means that there is no such resource, while an empty file gives an empty text.
    std::optional<std::string> text;
    // GoogleTest finds this function by the argument's type and prints the short name instead of
    // the whole case.
    friend void PrintTo(const AssetCase& c, std::ostream* out) { *out << c.name; }
};

class DirectoryAssetsTest : public testing::TestWithParam<AssetCase> {
public:
    static void Fill(const TempFolder& folder) {
        std::filesystem::create_directories(folder.File("config"));
        // Both files answer to "config/Table", and the XML one must win.
        WriteFile(folder.File("config/Table.xml"), "<Table/>");
        WriteFile(folder.File("config/Table.json"), "{}");
        WriteFile(folder.File("settings.json"), "{\"a\":1}");
        WriteFile(folder.File("plain"), "as it stands");
        WriteFile(folder.File("empty.xml"), "");
        WriteFile(folder.File("big.xml"), Big());
        // A folder whose name ends like a resource shows that existing is not enough: it must be a
        // file.
        std::filesystem::create_directories(folder.File("folder.xml"));
    }
    /// Larger than any one read of the file.
    static std::string Big() {
        // The rows are numbered, so a lost, repeated or swapped piece changes the text.
        std::string text;
        for (int i = 0; text.size() < 100000; ++i) {
            text += "<Row" + std::to_string(i) + "/>\n";
        }
        return text;
    }
};

TEST_P(DirectoryAssetsTest, ReadsTheWholeResourceOfTheFirstNameThatIsAFile) {
    TempFolder folder;
    Fill(folder);
    platform::DirectoryAssets assets(folder.Path());
    EXPECT_EQ(assets.LoadText(GetParam().resource), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Resources, DirectoryAssetsTest,
                         testing::Values(AssetCase{"XmlBeforeJson", "config/Table", "<Table/>"},
                                         AssetCase{"Json", "settings", "{\"a\":1}"},
                                         AssetCase{"AsItStands", "plain", "as it stands"},
                                         AssetCase{"Empty", "empty", ""},
                                         AssetCase{"Big", "big", DirectoryAssetsTest::Big()},
                                         AssetCase{"AFolderIsNoResource", "folder", std::nullopt},
                                         AssetCase{"Missing", "config/Other", std::nullopt},
                                         AssetCase{"OutOfTheFolder", "../plain", std::nullopt}),
                         [](const testing::TestParamInfo<AssetCase>& info) {
                             // This becomes part of the test's name, so it must be unique and hold
                             // only letters, digits or underscores.
                             return info.param.name;
                         });

}  // namespace
