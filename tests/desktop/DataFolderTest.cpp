/*
 * Tests the data folder both directly, through DataFolder objects, and from outside, by running
 * the game binary in a shell. RunGame is the path for the latter: it writes a script, starts the
 * headless game over a folder and collects its output and exit code. The direct tests look at
 * paths, modes, locking and exceptions; the runs show that the same conditions reach the player as
 * an exit code and a message. Two further tests use the binary to check the debug log and the
 * README.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/desktop/DataFolder.h"
#include "support/RecordWorld.h"

namespace {

namespace fs = std::filesystem;
using platform::DataFolder;
using testing_support::TempFolder;

/// What a run of the game printed and how it ended.
struct GameRun {
    std::string out;
    std::string err;
    // Stays -1 when there is no normal exit to report, so it cannot be mistaken for success.
    int exitCode = -1;
};

/// Runs the headless game in `workDir` over `dataDir` (as given, relative or not) on a script.
GameRun RunGame(const std::string& workDir, const std::string& dataDir, const std::string& script,
                const std::string& extra = "") {
    // The script and the captured output live in a folder of their own, so they never mix with the
    // files a test inspects in its work folder.
    TempFolder io;
    testing_support::WriteFile(io.File("script.txt"), script);
    // The cd comes first so that a relative data folder is resolved against workDir. The single
    // quotes keep the shell from interpreting characters such as the ? in "file:save?mode=ro"; a
    // path holding a single quote would break the command. A fixed seed and clock make runs
    // repeatable.
    const std::string command =
        "cd '" + workDir + "' && " + LAPDOGS_BINARY +
        " --headless --tutorial-done --seed 1 --now 2026-12-23T10:00:00 --assets " +
        LAPDOGS_ASSETS_DIR + " --data-dir '" + dataDir + "' --script " + io.File("script.txt") +
        " " + extra + " > " + io.File("out") + " 2> " + io.File("err");
    GameRun run;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux, exit code 1 arrives as 256
    // and WEXITSTATUS turns it back into 1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = testing_support::ReadFile(io.File("out"));
    run.err = testing_support::ReadFile(io.File("err"));
    return run;
}

int ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits: a
    // directory with st_mode 040700 gives 0700.
    return int(info.st_mode & 07777);
}

struct NamedFolder {
    const char* name;
    /// The folder as the player types it, relative to the working directory.
    const char* given;
    /// Where it is on disk below the working directory.
    const char* onDisk;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const NamedFolder& folder, std::ostream* out) {
    *out << folder.name;
}

class DataFolderNamed : public testing::TestWithParam<NamedFolder> {};

// A folder named relative to the working directory (or one that reads like a "file:" address)
// holds the player's records and settings, and the next start plays on from them.
TEST_P(DataFolderNamed, KeepsTheBoardAcrossStarts) {
    TempFolder work;
    const std::string folder = work.File(GetParam().onDisk);
    // The drag moves the dog from block 0 to block 3. The second start runs no drag, so finding
    // the dog on block 3 there proves that it was loaded.
    GameRun first = RunGame(work.Path(), GetParam().given, "frames 5\ndrag 0 3\nframes 5\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_TRUE(fs::is_regular_file(folder + "/BlockInfoXML.xml"));
    EXPECT_TRUE(fs::is_regular_file(folder + "/settings.db"));
    EXPECT_EQ(ModeOf(folder), 0700);

    GameRun second = RunGame(work.Path(), GetParam().given, "frames 5\ndump\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.err, "");
    nlohmann::json dump = nlohmann::json::parse(second.out);
    ASSERT_EQ(dump["blocks"].size(), 6u);
    // The first dog stands where the first run moved it.
    EXPECT_EQ(dump["blocks"][0]["BuildLv"], 0);
    EXPECT_EQ(dump["blocks"][3]["BuildLv"], 1);
}

// The nested case has a dot and a trailing slash that must vanish from the path. The last one must
// be taken literally, with its colon and question mark, as the name of a folder.
INSTANTIATE_TEST_SUITE_P(
    DataFolder, DataFolderNamed,
    testing::Values(NamedFolder{"Relative", "reldata", "reldata"},
                    NamedFolder{"RelativeNested", "saves/./mine/", "saves/mine"},
                    NamedFolder{"FileAddress", "file:save?mode=ro", "file:save?mode=ro"}),
    [](const testing::TestParamInfo<NamedFolder>& info) { return std::string(info.param.name); });

TEST(DataFolder, IsMadeAbsoluteAndPrivateAndCreatedWithItsParents) {
    TempFolder work;
    // The working directory belongs to the whole process, so it is put back at the end for the
    // tests that follow.
    const fs::path before = fs::current_path();
    fs::current_path(work.Path());
    {
        DataFolder data("a/b/");
        // Path comparison goes element by element, and "a/b/" ends in an empty element that "a/b"
        // lacks. The equality therefore also requires the trailing slash to be dropped.
        EXPECT_EQ(data.path(), fs::path(work.Path()) / "a/b");
        EXPECT_EQ(ModeOf(work.File("a")), 0700);
        EXPECT_EQ(ModeOf(work.File("a/b")), 0700);
        EXPECT_TRUE(fs::is_regular_file(work.File("a/b/lapdogs.lock")));
    }
    fs::current_path(before);
}

TEST(DataFolder, EveryFileAGameMakesIsPrivateEvenUnderAnOpenUmask) {
    TempFolder work;
    // The game inherits this umask. With 0, nothing is masked off, so private modes can come only
    // from the game itself. The old value returns right after the run, before the ASSERT below can
    // leave the test.
    const mode_t saved = ::umask(0);
    const GameRun run = RunGame(work.Path(), "save", "drag 0 start\nwait 2\n");
    ::umask(saved);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int files = 0;
    // The iterator visits what lies below "save" but not "save" itself.
    for (const auto& entry : fs::recursive_directory_iterator(work.File("save"))) {
        const int expected = entry.is_directory() ? 0700 : 0600;
        EXPECT_EQ(ModeOf(entry.path().string()), expected) << entry.path();
        files += entry.is_regular_file() ? 1 : 0;
    }
    // Keeps the loop above from passing on a nearly empty folder.
    EXPECT_GE(files, 5);
}

TEST(DataFolder, ASecondGameOnTheSameFolderIsRefusedWhileTheFirstRuns) {
    TempFolder work;
    std::string message;
    {
        DataFolder first(work.File("data"));
        try {
            // Another spelling of the same folder, so the refusal cannot rest on comparing the
            // text as typed.
            DataFolder second(work.File("other/../data"));
        } catch (const std::runtime_error& error) {
            message = error.what();
        }
        // If the second folder opens without an exception, the message is still empty and this
        // check fails.
        EXPECT_NE(message.find("Lapdogs is already running with this data folder"),
                  std::string::npos)
            << message;

        // The same refusal across processes: this test holds the folder while a separate game
        // tries to start on it.
        GameRun blocked = RunGame(work.Path(), "data", "dump\n");
        EXPECT_EQ(blocked.exitCode, 1);
        EXPECT_EQ(blocked.out, "");
        EXPECT_NE(blocked.err.find("Lapdogs is already running with this data folder"),
                  std::string::npos)
            << blocked.err;
    }
    // Once the first game is gone, the folder is free again.
    EXPECT_NO_THROW(DataFolder again(work.File("data")));
}

TEST(DataFolder, AFolderThatCannotBeCreatedStopsTheStartWithAMessage) {
    TempFolder work;
    // A plain file stands where a parent folder is needed. This fails for the superuser too, so
    // the test needs no skip.
    testing_support::WriteFile(work.File("plain-file"), "x");
    // The inner catch checks the message and throws again, so that EXPECT_THROW can still check
    // the type.
    EXPECT_THROW(
        {
            try {
                DataFolder data(work.File("plain-file/data"));
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find("cannot be created"), std::string::npos)
                    << error.what();
                throw;
            }
        },
        std::runtime_error);

    GameRun run = RunGame(work.Path(), "plain-file/data", "dump\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("data folder"), std::string::npos) << run.err;
}

TEST(DataFolder, AFolderThatCannotBeWrittenStopsTheStartWithAMessage) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into any folder";
    }
    TempFolder work;
    fs::create_directory(work.File("locked"));
    // Read and execute without write: the folder can be listed and entered, but no file can be
    // created in it.
    fs::permissions(work.File("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(DataFolder data(work.File("locked")), std::runtime_error);
    GameRun run = RunGame(work.Path(), "locked", "dump\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot be written"), std::string::npos) << run.err;
    fs::permissions(work.File("locked"), fs::perms::owner_all);
}

// A minute of play draws air drops and logs what it does; none of that reaches a player's
// terminal unless asked for.
TEST(DebugLog, StaysOffStandardErrorUnlessVerbose) {
    TempFolder work;
    const std::string minute = "wait 60\n";
    GameRun quiet = RunGame(work.Path(), "quiet", minute);
    ASSERT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err, "");

    // The same minute with the flag on shows that there was something to log, so the silence of
    // the quiet run means something.
    GameRun verbose = RunGame(work.Path(), "verbose", minute, "--verbose");
    ASSERT_EQ(verbose.exitCode, 0);
    EXPECT_NE(verbose.err.find("max build lv:"), std::string::npos) << verbose.err;
}

}  // namespace

namespace {

TEST(Readme, DocumentsEveryFlagOfTheHelp) {
    TempFolder io;
    const std::string help = io.File("help");
    ASSERT_EQ(std::system((std::string(LAPDOGS_BINARY) + " --help > " + help).c_str()), 0);
    const std::string text = testing_support::ReadFile(help);
    const std::string readme =
        testing_support::ReadFile(std::string(LAPDOGS_ASSETS_DIR) + "/../README.md");
    ASSERT_FALSE(readme.empty());
    int flags = 0;
    // Steps through the help text from one double dash to the next. The inner loop takes letters,
    // digits and single dashes, so "--data-dir" is read whole and stops at the space after it.
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
        std::size_t end = at + 2;
        while (end < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-')) {
            ++end;
        }
        const std::string flag = text.substr(at, end - at);
        // A double dash with no name after it has length 2 and is not a flag.
        if (flag.size() > 2) {
            ++flags;
            // Only the opening backtick is required, so a README entry that shows a flag together
            // with its value counts as well.
            EXPECT_NE(readme.find("`" + flag), std::string::npos) << flag << " is not in README.md";
        }
    }
    EXPECT_GE(flags, 10);
}

}  // namespace
