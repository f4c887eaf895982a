#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/HeadlessRun.h"

#include "platform/desktop/SqliteSettingsStore.h"
#include "platform/engine/Label.h"
#include "support/MainSceneWorld.h"
#include "ui/CanvasManager.h"

namespace {

/// The text of the HUD's warning line, or nothing while it is hidden.
std::optional<std::string> WarningShown(testing_support::MainSceneWorld& world) {
    engine::GameObject* line = world.Find<CanvasManager>().Warning.Get();
    if (!line || !line->activeSelf()) {
        return std::nullopt;
    }
    auto* label = line->GetComponentInChildren<engine::Label>(true);
    return label ? std::optional<std::string>(label->text()) : std::nullopt;
}

void UseDatabase(testing_support::MainSceneWorld& world) {
    platform::Services::Set<platform::ISettingsStore>(
        std::make_unique<platform::SqliteSettingsStore>(world.folder.File("settings.db")));
    // This pointer does not refer to the store installed above, so no test may seed through it
    // after this call.
    world.store = nullptr;
}

}  // namespace

TEST(SettingsDatabase, UnreadableAtStart_ThePlayerIsToldInTheGame) {
    testing_support::MainSceneWorld world;
    testing_support::WriteFile(world.folder.File("settings.db"), "not a database at all");
    UseDatabase(world);
    world.Start();
    // A hidden line gives nullopt, which equals no text, so this checks both that the line shows
    // and what it says.
    EXPECT_EQ(WarningShown(world),
              "Your saved settings could not be read and were started afresh; the old file is "
              "kept.");
}

// An empty settings.db is what is left of a save (the game never leaves one behind): the board
// must not play on with the balances of a new player without a word.
TEST(SettingsDatabase, EmptyAtStart_IsMovedAsideAndThePlayerIsTold) {
    testing_support::MainSceneWorld world;
    testing_support::WriteFile(world.folder.File("settings.db"), "");
    UseDatabase(world);
    const std::string aside = platform::Services::Get<platform::ISettingsStore>().MovedAsidePath();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(testing_support::ReadFile(aside), "");
    EXPECT_TRUE(world.log->HasError("is empty"));
    world.Start();
    EXPECT_EQ(WarningShown(world),
              "Your saved settings could not be read and were started afresh; the old file is "
              "kept.");
}

TEST(SettingsDatabase, HealthyAtStart_NoWarning) {
    testing_support::MainSceneWorld world;
    UseDatabase(world);
    world.Start();
    EXPECT_FALSE(WarningShown(world).has_value());
}

namespace {

/// One byte through a pipe, to step two processes in turn.
void SignalOther(int fd) {
    const char byte = 1;
    ASSERT_EQ(::write(fd, &byte, 1), 1);
}

bool AwaitOther(int fd) {
    char byte = 0;
    return ::read(fd, &byte, 1) == 1;
}

}  // namespace

// An outside SQLite client (a player's tool, a backup) that reads the database while the game
// plays must not make the game's later commits vanish with a kill.
TEST(SettingsDatabase, AnOutsideReaderDuringPlayThenAKillLosesNoCommittedCoins) {
    testing_support::TempFolder folder;
    const std::string database = folder.File("settings.db");
    int toGame[2], fromGame[2];
    ASSERT_EQ(::pipe(toGame), 0);
    ASSERT_EQ(::pipe(fromGame), 0);
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        // The game: a first purchase, then (after the outside read) a second one, then it waits
        // to be killed.
        platform::SqliteSettingsStore store(database);
        store.SetString("Coins", "90000");
        store.Commit();
        SignalOther(fromGame[1]);
        AwaitOther(toGame[0]);
        store.SetString("Coins", "80000");
        const bool committed = store.Commit();
        SignalOther(fromGame[1]);
        if (committed) {
            ::pause();
        }
        ::_exit(1);
    }
    ASSERT_TRUE(AwaitOther(fromGame[0]));
    const std::string count =
        testing_support::RunCommand("sqlite3 '" + database + "' 'select count(*) from prefs' 2>&1");
    EXPECT_EQ(count, "1\n");
    SignalOther(toGame[1]);
    ASSERT_TRUE(AwaitOther(fromGame[0]));
    ::kill(game, SIGKILL);
    int status = 0;
    ::waitpid(game, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the second commit failed";
    for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) {
        ::close(fd);
    }

    platform::SqliteSettingsStore reopened(database);
    EXPECT_EQ(reopened.GetString("Coins"), "80000");
}
