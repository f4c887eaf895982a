/*
 * Gives the desktop code text that comes from outside the game and checks what it keeps: a login
 * name, stored leaderboard rows and addresses to open. Bad bytes are replaced, unusable rows are
 * dropped with a log line, and mail addresses lose the fields that are not wanted. The last test
 * starts real programs and looks for unreaped children in /proc, so it needs a system that has
 * that folder.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/UrlOpener.h"
#include "platform/desktop/Utf8Text.h"
#include "platform/headless/MemorySettingsStore.h"
#include "support/RecordWorld.h"

namespace {

struct Utf8Case {
    const char* name;
    std::string in;
    std::string out;
};

/// How many children of this process are zombies now.
/// Ended, unreaped children of this process running `program` (other tests of the same
/// process may leave children of their own).
int ZombieChildren(std::string_view program) {
    int zombies = 0;
    DIR* proc = ::opendir("/proc");
    // If /proc cannot be opened, the entry is null at once and the count stays 0.
    while (dirent* entry = proc ? ::readdir(proc) : nullptr) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        // Entries that are no processes have no stat file, and a process may vanish during the
        // walk, so an unreadable one is skipped.
        if (!std::getline(stat, line)) {
            continue;
        }
        // "pid (name) state ppid ...": the name may hold spaces, so read after its ")".
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        int parent = 0;
        rest >> state >> parent;
        const std::size_t open = line.find('(');
        const std::string name = line.substr(open + 1, line.rfind(')') - open - 1);
        // A line such as "12 (true) Z 7" counts when this process is 7 and "true" is asked for.
        // The comparison adds 1 or 0.
        zombies += state == 'Z' && parent == ::getpid() && name == program;
    }
    if (proc) {
        ::closedir(proc);
    }
    return zombies;
}

}  // namespace

TEST(RepairUtf8, KeepsGoodTextAndReplacesEveryBadByte) {
    // Every bad byte becomes its own replacement character, the three bytes EF BF BD, so a
    // character cut off after two bytes gives two of them. A zero byte is the exception: it is
    // dropped without a mark. Its case passes the length 3, since a plain literal would end at the
    // zero.
    const Utf8Case cases[] = {
        {"Plain", "Rex", "Rex"},
        {"Accents", "Jürgen – 犬 🐕", "Jürgen – 犬 🐕"},
        {"LoneFF", "Re\xFFx", "Re\xEF\xBF\xBDx"},
        {"TruncatedAtTheEnd", "ab\xE2\x82", "ab\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"Overlong", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"Surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"PastTheLastCharacter", "\xF4\x90\x80\x80",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"Nul", std::string("a\0b", 3), "ab"},
    };
    for (const Utf8Case& c : cases) {
        bool repaired = false;
        EXPECT_EQ(platform::RepairUtf8(c.in, repaired), c.out) << c.name;
        // The flag must tell exactly whether the text changed, also for the dropped zero byte.
        EXPECT_EQ(repaired, c.in != c.out) << c.name;
    }
}

TEST(DesktopGameServices, UserNameThatIsNoUtf8_IsRepairedAndTheLeaderboardStaysWritable) {
    platform::Services::Reset();
    auto& log =
        platform::Services::Set<platform::ILog>(std::make_unique<testing_support::CapturingLog>());
    platform::MemorySettingsStore store;
    setenv("USER", "r\xFFx", 1);
    platform::DesktopGameServices services(store);
    services.SignIn({});
    unsetenv("USER");
    EXPECT_EQ(services.UserName(), "r\xEF\xBF\xBDx");
    EXPECT_TRUE(log.HasError("not valid UTF-8"));

    services.ReportScore("income", 300);
    // The parser throws on text that is not valid UTF-8, so this line also checks that the stored
    // list can be read again.
    const auto stored = nlohmann::json::parse(*store.GetString("DesktopLeaderboard_income"));
    EXPECT_EQ(stored[0]["name"], "r\xEF\xBF\xBDx");
    platform::Services::Reset();
}

TEST(DesktopGameServices, StoredRowsThatAreNotText_AreRepairedOrDroppedWithALogLine) {
    platform::Services::Reset();
    auto& log =
        platform::Services::Set<platform::ILog>(std::make_unique<testing_support::CapturingLog>());
    platform::MemorySettingsStore store;
    // The number as Ann's name is replaced by her id, and her score stays. A number as id or a
    // text as score costs the whole row, so two of the four rows are left.
    store.SetString("DesktopLeaderboard_income",
                    R"([{"id":"ann","name":7,"score":500},{"id":3,"score":1},)"
                    R"({"id":"bo","name":"Bo","score":"lots"},{"id":"cy","name":"Cy","score":9}])");
    platform::DesktopGameServices services(store);
    const std::vector<platform::ScoreEntry> entries = services.Entries("income");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].userName, "ann");
    EXPECT_EQ(entries[1].userName, "Cy");
    EXPECT_TRUE(log.HasError("not text"));
    EXPECT_TRUE(log.HasError("dropped a leaderboard row"));
    platform::Services::Reset();
}

TEST(UrlOpener, MailAddressesCarryOnlyTheirSubjectAndBody) {
    std::vector<std::string> opened;
    // This stands in for starting a program and records the address, which is the second argument.
    platform::UrlOpener opener([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.at(1));
        return true;
    });
    // Field names match in any letter case, and the kept fields retain their spelling, escapes and
    // order.
    ASSERT_TRUE(
        opener.Open("mailto:help@example.com?cc=x@y.z&Subject=Hi&attach=/etc/passwd"
                    "&BODY=Hello%20there&bcc=q@r.s"));
    // When no field is left, the question mark goes as well.
    ASSERT_TRUE(opener.Open("mailto:help@example.com?attach=~/.ssh/id_rsa"));
    // The filter is for mail only: the same field names in a web address stay.
    ASSERT_TRUE(opener.Open("https://example.com/?attach=1&cc=2"));
    EXPECT_EQ(opened.at(0), "mailto:help@example.com?Subject=Hi&BODY=Hello%20there");
    EXPECT_EQ(opened.at(1), "mailto:help@example.com");
    EXPECT_EQ(opened.at(2), "https://example.com/?attach=1&cc=2");
}

TEST(UrlOpener, ProgramsItStartsAreReapedWhenTheyEnd) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(platform::UrlOpener::SpawnAndReap({"true"}));
    }
    // The programs end at once; their waiters reap them a moment later.
    for (int tries = 0; tries < 500 && ZombieChildren("true") > 0; ++tries) {
        // The reaping happens beside this thread, so the test polls. 500 tries of 10 ms give it
        // about five seconds before the check below decides.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(ZombieChildren("true"), 0);
}
