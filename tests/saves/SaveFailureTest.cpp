// A save that cannot be written (a full disk, a read-only save) is told to the player while it
// lasts, retried, and told again when it works; a quit that could not save says so.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/DataManager.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "platform/engine/Label.h"
#include "support/HeadlessRun.h"
#include "support/MainSceneWorld.h"
#include "ui/CanvasManager.h"

namespace save_failure_test {

using testing_support::MainSceneWorld;

/// A small memory file system over a folder for the length of a test (the superuser's only).
class SmallDisk {
public:
    explicit SmallDisk(const std::string& folder) : folder_(folder) {
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=2m,mode=0700") == 0;
    }
    ~SmallDisk() {
        if (mounted_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
        }
    }
    bool mounted() const { return mounted_; }
    /// Fills what is left of the disk with one file.
    void Fill() {
        std::ofstream filler(folder_ + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    void Free() { std::remove((folder_ + "/filler").c_str()); }

private:
    std::string folder_;
    bool mounted_ = false;
};

std::optional<std::string> SaveNotice(MainSceneWorld& world) {
    engine::GameObject* strip = world.scene->Find("Canvas/SaveNotice/Panel");
    if (!strip || !strip->activeInHierarchy()) {
        return std::nullopt;
    }
    return strip->GetComponentInChildren<engine::Label>()->text();
}

/// The main scene on a small disk with the real settings database.
class SaveFailure : public testing::Test {
protected:
    void SetUp() override {
        disk = std::make_unique<SmallDisk>(world.folder.Path());
        if (!disk->mounted()) {
            GTEST_SKIP() << "mounting a small disk needs the superuser";
        }
        // The once-a-second retry runs on the game's clock, so waiting in the test waits for it.
        platform::VirtualClock* clock = world.clock;
        platform::Services::Set<platform::ISettingsStore>(
            std::make_unique<platform::SqliteSettingsStore>(
                world.folder.File("settings.db"), std::chrono::seconds(5), [clock] {
                    return std::chrono::steady_clock::time_point(
                        std::chrono::seconds(clock->UtcSeconds()));
                }));
        world.store = nullptr;
        auto& store = platform::Services::Get<platform::ISettingsStore>();
        store.SetInt("NewPlayer", 1);
        store.SetString("LoginTime", "1767261600");
        store.Commit();
        world.Start(2);
    }
    void TearDown() override {
        world.driver.reset();
        world.scene.reset();
        platform::Services::Reset();
        disk.reset();
    }
    /// A player action that must be saved: ten diamonds.
    void Gain() {
        world.Find<CanvasManager>().UpdateDiamond("+", BigNumber(10, 1));
        world.driver->Frames(2);
    }
    std::string StoredDiamonds() {
        return testing_support::RunCommand("sqlite3 '" + world.folder.File("settings.db") +
                                           "' \"select value from prefs where key = 'Diamond'\"");
    }

    MainSceneWorld world;
    std::unique_ptr<SmallDisk> disk;
};

TEST_F(SaveFailure, AFullDiskIsToldWhileItLastsRetriedAndToldWhenSavingWorksAgain) {
    EXPECT_FALSE(SaveNotice(world).has_value());
    disk->Fill();
    Gain();
    EXPECT_EQ(SaveNotice(world),
              "Progress cannot be saved: the disk is full. Free some space; the game keeps "
              "trying.");
    // The notice stays while the disk stays full.
    world.driver->WaitSeconds(5);
    EXPECT_TRUE(SaveNotice(world).has_value());

    disk->Free();
    world.driver->WaitSeconds(2);
    EXPECT_EQ(SaveNotice(world), "Saving works again; your progress is safe.");
    EXPECT_EQ(StoredDiamonds(), "10\n");
    world.driver->WaitSeconds(5);
    EXPECT_FALSE(SaveNotice(world).has_value());
}

// A settings database the game may not write (here: mounted read-only over itself) in a
// folder it may: the game plays, and says from the start that it cannot save.
TEST(SaveFailureReadOnly, AReadOnlyDatabaseIsToldFromTheStart) {
    MainSceneWorld world;
    const std::string database = world.folder.File("settings.db");
    {
        platform::SqliteSettingsStore first(database);
        first.SetInt("NewPlayer", 1);
        first.SetString("LoginTime", "1767261600");
        first.Save();
    }
    if (::mount(database.c_str(), database.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        GTEST_SKIP() << "mounting needs the superuser";
    }
    ASSERT_EQ(
        ::mount(nullptr, database.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    platform::Services::Set<platform::ISettingsStore>(
        std::make_unique<platform::SqliteSettingsStore>(database));
    world.store = nullptr;
    world.Start(2);
    world.Find<CanvasManager>().UpdateDiamond("+", BigNumber(10, 1));
    world.driver->WaitSeconds(2);
    EXPECT_EQ(SaveNotice(world),
              "Progress cannot be saved: the save is read-only. The game keeps trying.");
    EXPECT_DOUBLE_EQ(DataManager::diamond.number, 10) << "the game plays on";
    world.driver.reset();
    world.scene.reset();
    platform::Services::Reset();
    ::umount2(database.c_str(), MNT_DETACH);
}

TEST(SaveFailureOnQuit, AQuitThatCannotSaveExitsWithTheReason) {
    testing_support::TempFolder folder;
    const std::string save = folder.File("save");
    std::filesystem::create_directory(save);
    SmallDisk disk(save);
    if (!disk.mounted()) {
        GTEST_SKIP() << "mounting a small disk needs the superuser";
    }
    const std::string first =
        testing_support::RunSavedScript(folder, "frames 2\n", 1, "2026-12-23T10:00:00");
    ASSERT_NE(first.find("exit=0"), std::string::npos) << first;
    disk.Fill();
    const std::string second =
        testing_support::RunSavedScript(folder, "wait 3\n", 1, "2026-12-23T10:05:00");
    EXPECT_NE(second.find("progress since the last save is lost: the disk is full"),
              std::string::npos)
        << second;
    EXPECT_NE(second.find("exit=3"), std::string::npos) << second;
}

}  // namespace save_failure_test
