/*
 * Taps through the profile window of a running main scene and checks its pages, its sound
 * switches, the player's name and the state dump. The Profile fixture starts the world in Open and
 * not in SetUp, so that a test can put settings in the store first. Values are then compared with
 * the static DataManager, the settings store and the audio service, which the window shares with
 * the rest of the game. The name tests build a world of their own for each language, because
 * language and user name must be set before the start.
 */
#include <gtest/gtest.h>

#include "core/ModelTask.h"
#include "game/DataManager.h"
#include "scene/dump/StateDump.h"
#include "support/MainSceneWorld.h"
#include "ui/CanvasManager.h"
#include "ui/RankItemView.h"
#include "ui/RankView.h"
#include "ui/UserInfoView.h"

using testing_support::MainSceneWorld;

namespace {

class Profile : public ::testing::Test {
protected:
    // Each test calls this itself, after seeding the store. Until then view is null and the scene
    // is not there to search.
    void Open() {
        world.Start();
        world.driver->TapButton("Canvas/TopBar/PlayerPanel/ProfileBtn");
        world.driver->Frames(1);
        view = &world.Find<UserInfoView>();
    }
    // A path that finds nothing counts as hidden, so a false result does not tell a missing object
    // from an inactive one.
    bool Shown(const char* path) {
        engine::GameObject* object = world.scene->Find(path);
        return object && object->activeInHierarchy();
    }
    MainSceneWorld world;
    UserInfoView* view = nullptr;
};

TEST_F(Profile, TheDataPageShowsIncomeWithBothMultipliersLikeTheHud) {
    world.store->SetString("IncomeSec", "120");
    world.store->SetFloat("BuffSpeedTime", 0.0f);
    Open();
    EXPECT_TRUE(world.Find<CanvasManager>().isUILayer);
    EXPECT_TRUE(Shown("Canvas/UserInfoView/Panel/UserInfoLayer"));
    EXPECT_FALSE(Shown("Canvas/UserInfoView/Panel/SettingLayer"));
    // Both multipliers go into the number while the units are passed on unchanged. With a number
    // of 120 and multipliers of 2 and 1, for example, 240 would be handed over in the same units.
    // Reading the live values keeps the test independent of what the multipliers happen to be.
    BigNumber expected(
        DataManager::incomeSec.number * DataManager::buffIncome * DataManager::buffSpeed,
        DataManager::incomeSec.units);
    EXPECT_EQ(view->incomeSecText->text(), expected.ToString());
    EXPECT_EQ(view->playerLvText->text(), std::to_string(DataManager::lv));
    // No upgrade owned: the default pictures stay.
    EXPECT_EQ(view->equipImg1->sprite()->path, "Sprites/Runaway_0");
    world.driver->TapButton("Canvas/UserInfoView/Panel/Close");
    world.driver->Frames(1);
    EXPECT_FALSE(world.Find<CanvasManager>().isUILayer);
}

TEST_F(Profile, OnlyClaimedRankAchievementsEarnABadge) {
    Open();
    struct Claim {
        const char* id;
        int isGet;
    };
    // The badge index checked below is the id's distance from 1872: 1872 gives Badge0, 1875 gives
    // Badge3 and 1876 gives Badge4. The last task is in the list but unclaimed, so it must neither
    // light its badge nor count, which leaves a total of 2.
    for (Claim c : {Claim{"1872", 1}, Claim{"1875", 1}, Claim{"1876", 0}}) {
        auto task = std::make_shared<ModelTask>();
        task->TaskId = c.id;
        task->IsGet = c.isGet;
        DataManager::taskInfoList.push_back(task);
    }
    world.driver->TapButton("Canvas/UserInfoView/Panel/Tabs/Badges");
    world.driver->Frames(1);
    EXPECT_TRUE(Shown("Canvas/UserInfoView/Panel/AchievementLayer"));
    EXPECT_TRUE(Shown("Canvas/UserInfoView/Panel/AchievementLayer/Badge0/Earned"));
    EXPECT_TRUE(Shown("Canvas/UserInfoView/Panel/AchievementLayer/Badge3/Earned"));
    EXPECT_FALSE(Shown("Canvas/UserInfoView/Panel/AchievementLayer/Badge4/Earned"));
    EXPECT_EQ(view->CollectText->text(), "Trophies collected: 2");
}

TEST_F(Profile, MusicSwitchStopsAndStartsTheTrackAndIsKept) {
    Open();
    world.driver->TapButton("Canvas/UserInfoView/Panel/Tabs/Settings");
    world.driver->Frames(1);
    EXPECT_EQ(world.audio->CurrentMusic(), "bgm");
    EXPECT_TRUE(Shown("Canvas/UserInfoView/Panel/SettingLayer/SoundMusicBtn/Look0"));
    // No frame is stepped between this tap and the checks, so the track, the stored value and the
    // button's look must all change within the tap itself.
    world.driver->TapButton("Canvas/UserInfoView/Panel/SettingLayer/SoundMusicBtn");
    EXPECT_EQ(world.audio->CurrentMusic(), "");
    EXPECT_EQ(world.store->GetInt("SoundMusic"), 0);
    EXPECT_TRUE(Shown("Canvas/UserInfoView/Panel/SettingLayer/SoundMusicBtn/Look1"));
    // Flipped while the music is off, to show that the effects are stored under a key of their
    // own.
    world.driver->TapButton("Canvas/UserInfoView/Panel/SettingLayer/SoundEffectBtn");
    EXPECT_EQ(world.store->GetInt("SoundEffect"), 0);
    world.driver->TapButton("Canvas/UserInfoView/Panel/SettingLayer/SoundMusicBtn");
    EXPECT_EQ(world.audio->CurrentMusic(), "bgm");
    EXPECT_EQ(world.store->GetInt("SoundMusic"), 1);
}

/// Signed in without a name (a desktop without a login name): every place that names the player
/// says what the HUD says, in the player's language, instead of leaving the name blank.
class NamelessPlayer : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(NamelessPlayer, TheProfileAndTheOwnRankingRowShowTheHudsPlaceholder) {
    MainSceneWorld world;
    // Language and name have to be in place before Start, since the HUD's label is read straight
    // after it with no further step.
    ConfigFileMgr::SetDeviceLanguage(GetParam().first);
    world.gameServices->userName = "";
    world.Start();
    EXPECT_EQ(world.Find<CanvasManager>().playerNameText->text(), GetParam().second);

    world.driver->TapButton("Canvas/TopBar/PlayerPanel/ProfileBtn");
    world.driver->Frames(1);
    EXPECT_EQ(world.Find<UserInfoView>().playerNameText->text(), GetParam().second);
    // The profile is closed first, so the ranking is opened from the bare HUD.
    world.driver->TapButton("Canvas/UserInfoView/Panel/Close");
    world.driver->Frames(1);

    world.driver->TapButton("Canvas/TopBar/PlayerPanel/RankBtn");
    world.driver->Frames(1);
    EXPECT_EQ(world.Find<RankView>().userItem->nameText->text(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Languages, NamelessPlayer,
                         ::testing::Values(std::make_pair("en", "Player"),
                                           std::make_pair("de", "Spieler")),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace

namespace {

// What the headless `dump` tells of the profile: that it is open, which of its three pages is
// shown, and the sound switches as stored.
TEST_F(Profile, TheDumpShowsTheOpenProfileAndItsPage) {
    Open();
    struct Step {
        const char* tap;
        const char* page;
    };
    // The null tap stands for the page the window opens on. The later steps build on one another
    // within the same open window.
    const Step steps[] = {{nullptr, "data"},
                          {"Canvas/UserInfoView/Panel/Tabs/Badges", "badges"},
                          {"Canvas/UserInfoView/Panel/Tabs/Settings", "settings"}};
    for (const Step& step : steps) {
        // Adds the page's name to a failure message, which would otherwise look the same for all
        // three steps.
        SCOPED_TRACE(step.page);
        if (step.tap) {
            world.driver->TapButton(step.tap);
            world.driver->Frames(1);
        }
        const nlohmann::json dump = DumpMainScene(*world.scene);
        // Compares the whole array, so a second open window would fail as well.
        EXPECT_EQ(dump["openWindows"], nlohmann::json::array({"UserInfoView"}));
        EXPECT_EQ(dump["profile"]["page"], step.page);
        EXPECT_EQ(dump["profile"]["level"], std::to_string(DataManager::lv));
    }
    // The switch is compared with its own earlier value, so the test does not depend on whether
    // music starts on or off.
    const bool music = DumpMainScene(*world.scene)["profile"]["soundMusic"];
    world.driver->TapButton("Canvas/UserInfoView/Panel/SettingLayer/SoundMusicBtn");
    world.driver->Frames(1);
    EXPECT_EQ(DumpMainScene(*world.scene)["profile"]["soundMusic"], !music);

    world.driver->TapButton("Canvas/UserInfoView/Panel/Close");
    world.driver->Frames(1);
    const nlohmann::json closed = DumpMainScene(*world.scene);
    EXPECT_EQ(closed["openWindows"], nlohmann::json::array());
    // With the window closed the key must be gone altogether, not merely hold blank values.
    EXPECT_FALSE(closed.contains("profile"));
}

}  // namespace
