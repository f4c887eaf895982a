#include <gtest/gtest.h>

#include "game/DataManager.h"
#include "game/PlaneGameManager.h"
#include "services/SoundManager.h"
#include "support/MainSceneWorld.h"

using testing_support::MainSceneWorld;

namespace {

class Sound : public ::testing::Test {
protected:
    void Start() {
        world.Start();
        sound = &world.Find<SoundManager>();
    }
    MainSceneWorld world;
    SoundManager* sound = nullptr;
};

TEST_F(Sound, TheFastTrackPlaysOnlyWhileTheSpeedBoostRuns) {
    world.store->SetFloat("SpeedBuffTime", 2.0f);
    Start();
    world.driver->Frames(2);
    EXPECT_EQ(world.audio->CurrentMusic(), "bgmSpeed");
    const int starts = world.audio->musicStarts;
    world.driver->Frames(30);
    EXPECT_EQ(world.audio->musicStarts, starts) << "a playing track is never restarted";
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
    PlaneGameManager::isAd = true;
    sound->SoundPayCash();
    sound->SoundOnRoad();
    sound->SoundOnRoadReward();
    sound->SoundBoxOpen();
    sound->SoundMerge(1);
    sound->SoundUIClick();
    EXPECT_EQ(world.audio->effects, (std::vector<std::string>{"effectUnlock", "effectUIClick"}));
    PlaneGameManager::isAd = false;
    sound->SoundPayCash();
    EXPECT_EQ(world.audio->effects.back(), "effectPayCash");
    EXPECT_EQ(SoundManager::PlayedEffects().back(), "effectPayCash");
}

}  // namespace
