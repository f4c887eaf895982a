/*
 * Writes a saved game to disk, then runs the real headless binary on it with a script that picks a
 * dog up and lets it go. The test and the game are separate processes that share only the data
 * folder, so the seeding must be committed before the launch. The result comes back as the JSON
 * dump on standard output.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/ManagerBlock.h"
#include "platform/desktop/DirectoryAssets.h"
#include "platform/desktop/DiskFiles.h"
#include "platform/desktop/OpensslCipher.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "platform/services/Services.h"
#include "support/RecordWorld.h"

namespace {

using testing_support::TempFolder;

/// A saved game of a player at level 30: fifteen blocks, a level-4 dog on each top-row corner.
void SeedFullBoard(const std::string& folder) {
    using platform::Services;
    // Clears what earlier tests in this process left behind, so that only the records written
    // below reach the folder.
    testing_support::ResetGameState();
    Services::Reset();
    Services::Set<platform::IAssets>(
        std::make_unique<platform::DirectoryAssets>(LAPDOGS_ASSETS_DIR));
    Services::Set<platform::ICipher>(std::make_unique<platform::OpensslCipher>());
    Services::Set<platform::IFiles>(std::make_unique<platform::DiskFiles>(folder));
    auto& store = Services::Set<platform::ISettingsStore>(
        std::make_unique<platform::SqliteSettingsStore>(folder + "/settings.db"));
    store.SetInt("Level", 30);
    store.SetInt("GetMaxBuildLv", 5);
    ManagerBlock::LoadBlockInfoXml();
    for (int id = 0; id < 15; ++id) {
        ModelBlock record;
        record.BlockId = id;
        // Blocks 0 and 1 get level 4 and the other thirteen stay empty, with BuildId following the
        // level.
        record.BuildLv = id < 2 ? 4 : 0;
        record.BuildId = record.BuildLv > 0 ? "1" : "0";
        ManagerBlock::SetBlockXmlData(record);
    }
    // Must come before Services::Reset, after which the store reference is no longer usable.
    store.Commit();
    testing_support::ResetGameState();
    Services::Reset();
}

TEST(HeadlessRelease, LetsGoOfADogHeldFromTheTopRowOfAFullBoard) {
    TempFolder folder;
    const std::string data = folder.File("data");
    SeedFullBoard(data);
    const std::string script = folder.File("script.txt");
    testing_support::WriteFile(script, "frames 5\npress 0\nframes 10\nrelease 0\nframes 5\ndump\n");
    const std::string out = folder.File("out"), err = folder.File("err");
    // Output and errors go to separate files, so the whole of the first parses as JSON and the
    // second can explain a failure.
    const int status = std::system((std::string(LAPDOGS_BINARY) + " --headless --seed 1 --assets " +
                                    LAPDOGS_ASSETS_DIR + " --tutorial-done --data-dir " + data +
                                    " --script " + script + " > " + out + " 2> " + err)
                                       .c_str());
    // The value from std::system is a wait status, whose exit code means something only after a
    // normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << testing_support::ReadFile(err);
    nlohmann::json dump = nlohmann::json::parse(testing_support::ReadFile(out));
    ASSERT_EQ(dump["blocks"].size(), 15u);
    // Set down where it was picked up: on its own tile, as it was.
    EXPECT_EQ(dump["blocks"][0]["BuildLv"], 4);
    EXPECT_EQ(dump["blocks"][1]["BuildLv"], 4);
}

}  // namespace
