/*
 * Checks that DiskFiles replaces a file as a whole, so that a reader finds the old content or the
 * new one and no mixture. The tests work in temporary folders and cover creating the folder,
 * overwriting, failed writes, a process killed while writing and the removal of what such a
 * process leaves behind. The kill test forks a child that writes without end while the parent
 * waits on a pipe.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/DiskFiles.h"
#include "support/RecordWorld.h"

using platform::DiskFiles;
using testing_support::TempFolder;

TEST(DiskFilesTest, Folder_IsCreatedWhenMissing) {
    TempFolder temp;
    // Neither "deep" nor "data" exists yet, so the constructor has to create both levels.
    const std::string folder = temp.File("deep/data");
    DiskFiles files(folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(files.PrivateDirectory(), folder);
}

TEST(DiskFilesTest, WriteText_ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    TempFolder temp;
    DiskFiles files(temp.Path());
    // The longer text goes first, so a write that did not shorten the file would leave its tail
    // behind. Relative names and full paths inside the folder reach the same file.
    ASSERT_TRUE(files.WriteText("a.xml", "a long first content"));
    ASSERT_TRUE(files.WriteText(temp.File("a.xml"), "short"));

    EXPECT_EQ(files.ReadText("a.xml"), "short");
    EXPECT_TRUE(files.Exists(temp.File("a.xml")));
    EXPECT_FALSE(files.Exists("b.xml"));
    EXPECT_FALSE(files.ReadText("b.xml").has_value());
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
        ++entries;
    }
    // The one entry is a.xml; a temporary file left by either write would make it more.
    EXPECT_EQ(entries, 1);
}

TEST(DiskFilesTest, WriteText_IntoAMissingFolderFailsAndSaysSo) {
    TempFolder temp;
    DiskFiles files(temp.Path());
    EXPECT_FALSE(files.WriteText("no/such/folder/a.xml", "x"));
}

TEST(DiskFilesTest, KilledMidWrite_LeavesTheOldFileOrTheNewOneWhole) {
    TempFolder temp;
    const std::string file = temp.File("BlockInfoXML.xml");
    // The two contents differ in letter and in length, so a cut or mixed file equals neither.
    const std::string first(512 * 1024, 'A');
    const std::string second(256 * 1024, 'B');
    // The child sends one byte through this pipe after each write, which tells the parent that a
    // whole file is in place.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        DiskFiles files(temp.Path());
        // Runs until the parent kills it, so the child does not return into the test framework and
        // run the remaining tests a second time.
        for (unsigned round = 0;; ++round) {
            files.WriteText(file, round % 2 == 0 ? first : second);
            const char done = 'w';
            if (::write(ready[1], &done, 1) != 1) {
                ::_exit(1);
            }
        }
    }
    ::close(ready[1]);
    // Let the child finish a few whole writes, then kill it wherever it is in the next one.
    char done = 0;
    // Five bytes stand for five finished writes, so the file exists by now and the kill falls
    // somewhere in a later round.
    for (int writes = 0; writes < 5; ++writes) {
        ASSERT_EQ(::read(ready[0], &done, 1), 1);
    }
    ::kill(child, SIGKILL);
    // Waiting for the child's end makes sure that nothing is writing any more when the file is
    // read.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);

    const std::string content = testing_support::ReadFile(file);
    EXPECT_TRUE(content == first || content == second)
        << "found " << content.size() << " bytes of neither content";
}

TEST(DiskFilesTest, RemoveLeftovers_TakesOnlyTheTemporaryFilesOfUnfinishedWrites) {
    TempFolder temp;
    DiskFiles files(temp.Path());
    ASSERT_TRUE(files.WriteText("BlockInfoXML.xml", "whole"));
    testing_support::WriteFile(temp.File("BlockInfoXML.xml.tmp-4242-0"), "half of a");
    testing_support::WriteFile(temp.File("BuildInfoXML.xml.tmp-17-3"), "");
    // Leftovers end in ".tmp-", a number, "-" and a number. These names come close but miss a
    // part: "draft" is no number, and "x.tmp-1-" lacks the second one.
    const std::vector<std::string> kept = {"BlockInfoXML.xml", "notes.tmp-draft", "x.tmp-1-",
                                           "settings.db"};
    for (const std::string& name : kept) {
        // BlockInfoXML.xml is already there and must keep its text "whole" for the last check.
        if (!files.Exists(name)) {
            testing_support::WriteFile(temp.File(name), "mine");
        }
    }

    EXPECT_EQ(files.RemoveLeftovers(), 2);

    EXPECT_FALSE(std::filesystem::exists(temp.File("BlockInfoXML.xml.tmp-4242-0")));
    EXPECT_FALSE(std::filesystem::exists(temp.File("BuildInfoXML.xml.tmp-17-3")));
    for (const std::string& name : kept) {
        EXPECT_TRUE(files.Exists(name)) << name;
    }
    EXPECT_EQ(files.ReadText("BlockInfoXML.xml"), "whole");
}
