/*
 * Checks which music track and which effects are heard, first through a SoundManager inside a
 * MainSceneWorld and then through the built game run as a child process. In the fixture tests the
 * settings store holds the switches and the boost time, the driver moves time on, and the audio
 * service shows what was played. The last test writes a save folder and a script, runs the
 * headless game on them and reads the sounds out of the JSON state it dumps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/DataManager.h"
#include "game/PlaneGameManager.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "services/SoundManager.h"
#include "support/MainSceneWorld.h"

using testing_support::MainSceneWorld;

namespace {

class Sound : public ::testing::Test {
protected:
    // Called by each test and not from SetUp, so that a test can first put into the store what the
    // game reads as it starts.
    void Start() {
        world.Start();
        sound = &world.Find<SoundManager>();
    }
    MainSceneWorld world;
    // Belongs to the world and stays null until Start has run.
    SoundManager* sound = nullptr;
};

TEST_F(Sound, TheFastTrackPlaysOnlyWhileTheSpeedBoostRuns) {
    world.store->SetFloat("SpeedBuffTime", 2.0f);
    Start();
    world.driver->Frames(2);
    EXPECT_EQ(world.audio->CurrentMusic(), "bgmSpeed");
    // Taken once the track is playing, so any later rise means it was started again.
    const int starts = world.audio->musicStarts;
    world.driver->Frames(30);
    EXPECT_EQ(world.audio->musicStarts, starts) << "a playing track is never restarted";
    // Together with the 32 frames before it, this outlasts the boost of 2 seconds.
    world.driver->WaitSeconds(3);
    EXPECT_EQ(world.audio->CurrentMusic(), "bgm");
}

TEST_F(Sound, MusicOffKeepsEveryTrackSilentAndTurningItOnStartsTheFittingOne) {
    world.store->SetInt("SoundMusic", 0);
    world.store->SetFloat("SpeedBuffTime", 20.0f);
    Start();
    world.driver->Frames(5);
    EXPECT_EQ(world.audio->CurrentMusic(), "");
    world.store->SetInt("SoundMusic", 1);
    // The new setting is applied by this call, which picks the track anew; the boost of 20 seconds
    // still runs, so it is the fast one.
    SoundManager::SoundBGM();
    EXPECT_EQ(world.audio->CurrentMusic(), "bgmSpeed");
}

TEST_F(Sound, EffectsFollowTheirSwitchAndSomeWaitOutAVideo) {
    Start();
    world.store->SetInt("SoundEffect", 0);
    sound->SoundMerge(0);
    EXPECT_TRUE(world.audio->effects.empty());
    EXPECT_EQ(world.audio->CurrentMusic(), "bgm") << "music does not follow the effects switch";

    world.store->SetInt("SoundEffect", 1);
    // A static flag shared by all tests, which is why it is set back to false further down.
    PlaneGameManager::isAd = true;
    sound->SoundPayCash();
    sound->SoundOnRoad();
    sound->SoundOnRoadReward();
    sound->SoundBoxOpen();
    sound->SoundMerge(1);
    sound->SoundUIClick();
    // Of the six calls only the merge and the click are heard during a video, and in that order.
    EXPECT_EQ(world.audio->effects, (std::vector<std::string>{"effectUnlock", "effectUIClick"}));
    PlaneGameManager::isAd = false;
    sound->SoundPayCash();
    EXPECT_EQ(world.audio->effects.back(), "effectPayCash");
    EXPECT_EQ(SoundManager::PlayedEffects().back(), "effectPayCash");
}

}  // namespace

namespace {

/// A whole round of play through the headless game: buying, merging, sending a dog out and its
/// laps each sound once their moment comes.
TEST(SoundOfPlay, BuyMergeRunAndLapEachPlayTheirEffect) {
    testing_support::TempFolder folder;
    const std::string save = folder.File("save");
    {
        std::filesystem::create_directories(save);
        // The inner block closes the database before the game opens the same file.
        platform::SqliteSettingsStore store(save + "/settings.db");
        store.SetString("Coins", "100000");
        store.Save();
    }
    const std::string script = folder.File("script.txt");
    testing_support::WriteFile(script,
                               "tap Canvas/ShowBuild\nframes 2\ndrag 1 0\nframes 30\n"
                               // The new dog's window is dismissed before play goes on.
                               "tap Canvas/BuildingUnlock/Panel/OkBtn\nframes 2\n"
                               "drag 0 start\nwait 30\ndump\n");
    const std::string command =
        std::string(LAPDOGS_BINARY) +
        " --headless --tutorial-done --seed 3 --now 2026-12-23T10:00:00Z --data-dir " + save +
        " --assets " + LAPDOGS_ASSETS_DIR + " --script " + script + " 2>/dev/null";
    std::string out;
    // If the process cannot be started, the output stays empty and the search for the brace below
    // ends the test.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
            out.append(buffer, n);
        }
        // pclose waits for the game to end; 0 means it left without an error.
        EXPECT_EQ(::pclose(pipe), 0) << out;
    }
    // Skips whatever is printed before the dump. From the brace on, the text has to be one JSON
    // value, or the parse throws.
    const std::size_t first = out.find('{');
    ASSERT_NE(first, std::string::npos) << out;
    const nlohmann::json state = nlohmann::json::parse(out.substr(first));
    std::vector<std::string> effects = state["sound"]["effects"].get<std::vector<std::string>>();
    auto played = [&](const char* name) {
        return std::find(effects.begin(), effects.end(), name) != effects.end();
    };
    EXPECT_TRUE(played("effectPayCash")) << state["sound"].dump();
    EXPECT_TRUE(played("effectUnlock")) << "the first merge reaches a new level";
    EXPECT_TRUE(played("effectOnRoad"));
    EXPECT_TRUE(played("effectOnRoadReward"));
    EXPECT_EQ(state["sound"]["music"], "bgm");
}

}  // namespace
