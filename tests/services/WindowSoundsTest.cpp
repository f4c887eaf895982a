/*
 * Drives a simulated main scene through button presses and compares the names of the sound effects
 * it records with the expected lists. The table of cases feeds one parameterised test, which saves
 * state, starts the game, may show a window, presses the buttons and looks at the effects added
 * since the start. Separate tests handle situations the table cannot express: an offer filled in
 * by hand, a video that is held open, and the two sound switches of the profile. Saved values go
 * into the world's store before Start, and the recorded effects only grow, so a test notes their
 * count first and compares what follows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/ModelBuild.h"
#include "game/DataManager.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/GameObject.h"
#include "services/SoundManager.h"
#include "support/MainSceneWorld.h"
#include "ui/BuildFreeUpView.h"

using testing_support::MainSceneWorld;

namespace {

using Effects = std::vector<std::string>;

/// One thing a player does in a window and the effects it plays, in order.
struct WindowSound {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    /// Saved state before the start (diamonds and such).
    std::function<void(MainSceneWorld&)> prepare;
    /// The window shown first, as a path under the canvas; empty for none.
    const char* window;
    /// Buttons pressed one after the other.
    std::vector<const char*> taps;
    // Compared as a whole list, so a missing, extra or swapped effect fails the case. Sounds made
    // by the window's opening belong here too.
    Effects expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// WindowSound. Failure messages then show the case's name instead of the raw bytes of the struct.
void PrintTo(const WindowSound& c, std::ostream* out) {
    *out << c.name;
}

// The store keeps the amount as text next to its unit, and both must be written. Callers do this
// before Start.
void Diamonds(MainSceneWorld& world, const char* amount) {
    world.store->SetString("Diamond", amount);
    world.store->SetInt("DiamondUnit", 1);
}

// The result of Find is dereferenced unchecked, so the scene must already hold its canvas; the
// tests call this after Start.
engine::GameObject& Canvas(MainSceneWorld& world) {
    return *world.scene->Find("Canvas");
}

// The effects need not match the presses one to one. In DiamondStoreLeadsToTheExchange three
// presses give four effects: the exchange button clicks, the exchange window's set-up clicks
// again, and the two closings each play the quit sound. Cases without a window start from buttons
// already on the main screen.
const WindowSound Cases[] = {
    {"OfflineDiamondsPayThenCollect",
     [](MainSceneWorld& w) { Diamonds(w, "20"); },
     "OfflineWindow",
     {"Canvas/OfflineWindow/Panel/DiamondBtn"},
     {"effectPayCash", "effectRewardClaim"}},
    {"OfflineCloseCollectsTheBaseAmount",
     nullptr,
     "OfflineWindow",
     {"Canvas/OfflineWindow/Panel/Close"},
     {"effectUIQuit", "effectRewardClaim"}},
    {"OfflineVideoButtonClicks",
     nullptr,
     "OfflineWindow",
     {"Canvas/OfflineWindow/Panel/AdBtn"},
     {"effectUIClick"}},
    {"SpeedUpBoughtWithDiamonds",
     [](MainSceneWorld& w) { Diamonds(w, "20"); },
     "SpeedUpWindow",
     {"Canvas/SpeedUpWindow/Panel/BuyBtn"},
     {"effectPayCash", "effectRewardClaim"}},
    {"SpeedUpRefusedWithoutDiamonds",
     nullptr,
     "SpeedUpWindow",
     {"Canvas/SpeedUpWindow/Panel/BuyBtn"},
     {"effectUIClick"}},
    {"SpeedUpClosed",
     nullptr,
     "SpeedUpWindow",
     {"Canvas/SpeedUpWindow/Panel/Close"},
     {"effectUIQuit"}},
    {"ExchangeChoiceClicks",
     nullptr,
     "ExchangeView",
     {"Canvas/ExchangeView/Panel/MaxBtn", "Canvas/ExchangeView/Panel/Close"},
     // The window's first set-up chooses the minimum, which clicks like its buttons.
     {"effectUIClick", "effectUIClick", "effectUIQuit"}},
    {"DiamondStoreLeadsToTheExchange",
     nullptr,
     "DiamondStore",
     {"Canvas/DiamondStore/Panel/ExchangeBtn", "Canvas/ExchangeView/Panel/Close",
      "Canvas/DiamondStore/Panel/Close"},
     {"effectUIClick", "effectUIClick", "effectUIQuit", "effectUIQuit"}},
    {"LevelUpWindowOpensWithItsSound",
     nullptr,
     "LvUpView",
     {"Canvas/LvUpView/Panel/Close"},
     {"effectLevelUp", "effectUIQuit"}},
    {"UnlockWindowConfirmed",
     nullptr,
     "BuildingUnlock",
     {"Canvas/BuildingUnlock/Panel/OkBtn"},
     {"effectUIClick"}},
    {"BalloonPageBoughtWithDiamonds",
     [](MainSceneWorld& w) { Diamonds(w, "20"); },
     "CommonAdWindow",
     {"Canvas/CommonAdWindow/Panel/BuyBtn"},
     {"effectPayCash"}},
    {"BalloonPageClosed",
     nullptr,
     "CommonAdWindow",
     {"Canvas/CommonAdWindow/Panel/Close"},
     {"effectUIQuit"}},
    {"ProfileOpenedAndItsPagesChosen",
     nullptr,
     nullptr,
     {"Canvas/TopBar/PlayerPanel/ProfileBtn", "Canvas/UserInfoView/Panel/Tabs/Badges",
      "Canvas/UserInfoView/Panel/Tabs/Settings", "Canvas/UserInfoView/Panel/Close"},
     {"effectUIClick", "effectUIClick", "effectUIClick", "effectUIQuit"}},
    {"RankOpenedAndClosed",
     nullptr,
     nullptr,
     {"Canvas/TopBar/PlayerPanel/RankBtn", "Canvas/RankView/Panel/Close"},
     {"effectUIClick", "effectUIQuit"}},
    {"MoreLayerOpenedAndClosed",
     nullptr,
     nullptr,
     {"Canvas/MoreBtn", "Canvas/MoreLayer/Panel/Tab2", "Canvas/MoreLayer/Panel/Close"},
     {"effectUIClick", "effectUIClick", "effectUIQuit"}},
    {"WheelAndQuestsOpenedAndClosed",
     nullptr,
     nullptr,
     {"Canvas/Spin", "Canvas/DialView/Panel/Close", "Canvas/QuestsBtn/Open",
      "Canvas/QuestsView/Panel/Close"},
     {"effectUIClick", "effectUIQuit", "effectUIClick", "effectUIQuit"}},
    {"QuitQuestionAnsweredNo",
     nullptr,
     "QuitView",
     {"Canvas/QuitView/Panel/CloseBtn"},
     {"effectUIClick"}},
    // The shop opens on its unit tab, which clicks like a tab press.
    {"ShopOpenedAndClosed",
     nullptr,
     nullptr,
     {"Canvas/ShopBtn", "Canvas/Store/Panel/OtherBtn", "Canvas/Store/Panel/Close"},
     {"effectUIClick", "effectUIClick", "effectUIQuit"}},
};

// Holds no shared state, because the test body builds a fresh world for its case.
class WindowSounds : public ::testing::TestWithParam<WindowSound> {};

TEST_P(WindowSounds, EachPressPlaysItsEffect) {
    const WindowSound& c = GetParam();
    MainSceneWorld world;
    // Far enough for the shop button and every window of the cases.
    world.store->SetInt("GetMaxBuildLv", 12);
    world.store->SetInt("Level", 12);
    // A nullptr in the table gives an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (c.prepare) {
        c.prepare(world);
    }
    world.Start(2);
    // Counted after the start, so start-up sounds are left out, but before the window is shown, so
    // its opening sound is included. LvUpView depends on this: its effectLevelUp comes before any
    // press.
    const std::size_t before = world.audio->effects.size();
    if (c.window) {
        engine::GameObject* window = Canvas(world).FindChild(c.window);
        // A fatal check, because the next line dereferences the pointer.
        ASSERT_NE(window, nullptr) << c.window;
        window->SetActive(true);
        world.driver->Frames(2);
    }
    // The frames between presses matter when one press opens the window that holds the next
    // button, as ProfileBtn does for the tabs of UserInfoView.
    for (const char* tap : c.taps) {
        world.driver->TapButton(tap);
        world.driver->Frames(2);
    }
    // The effects from index before to the end are the ones this case caused; with 3 recorded
    // earlier and 5 now, the last two are compared. The cast gives the signed offset that
    // iterators use.
    const Effects played(world.audio->effects.begin() + std::ptrdiff_t(before),
                         world.audio->effects.end());
    EXPECT_EQ(played, c.expected);
}

// The generator replaces the default numeric suffix, giving names such as
// Windows/WindowSounds.EachPressPlaysItsEffect/SpeedUpClosed, which can be used in a test filter.
INSTANTIATE_TEST_SUITE_P(Windows, WindowSounds, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The free-upgrade offer bought with diamonds: the payment, the upgraded dog as a reward, and
/// the coin purchase it goes through.
TEST(WindowSound, FreeUpgradeBoughtWithDiamondsPaysThenRewards) {
    MainSceneWorld world;
    Diamonds(world, "20");
    world.store->SetString("Coins", "100000");
    world.Start(2);
    engine::GameObject* window = Canvas(world).FindChild("BuildingFreeUp");
    ASSERT_NE(window, nullptr);
    window->SetActive(true);
    auto record = std::dynamic_pointer_cast<ModelBuild>(DataManager::buildInfoList.at(0));
    // Fills the offer directly, with a price of 100 coins, so no lucky draw in the shop is needed
    // to reach this window.
    window->GetComponent<BuildFreeUpView>()->InitData(1, 1, 0, record, BigNumber(100, 1), 0);
    world.driver->Frames(2);
    // Taken once the window is open and filled, so only the effects of the diamond button are
    // compared.
    const std::size_t before = world.audio->effects.size();
    world.driver->TapButton("Canvas/BuildingFreeUp/Panel/DiamondBtn");
    world.driver->Frames(2);
    const Effects played(world.audio->effects.begin() + std::ptrdiff_t(before),
                         world.audio->effects.end());
    EXPECT_EQ(played, (Effects{"effectPayCash", "effectRewardClaim", "effectPayCash"}));
}

/// While a video plays, the game goes on behind it: a speed boost keeps asking for its track,
/// yet the music stays off and purchases are silent until the video ends.
TEST(WindowSound, AVideoSilencesMusicAndPurchasesUntilItEnds) {
    MainSceneWorld world;
    // Long enough for the boost to be still running after all the frames below, so that its track
    // can come back at the end.
    world.store->SetFloat("SpeedBuffTime", 100.0f);
    world.store->SetString("Coins", "100000");
    world.Start(2);
    // Without this the later check for silence would prove nothing, since the music might never
    // have started.
    ASSERT_EQ(world.audio->CurrentMusic(), "bgmSpeed");
    Canvas(world).FindChild("SpeedUpWindow")->SetActive(true);
    world.driver->Frames(2);
    world.driver->TapButton("Canvas/SpeedUpWindow/Panel/FreeBtn");
    // The video stays open until Finish is called below, so everything in between happens behind
    // it.
    ASSERT_TRUE(world.ads->held) << "the video is showing";
    world.driver->Frames(30);
    EXPECT_EQ(world.audio->CurrentMusic(), "") << "no track starts behind the video";

    const std::size_t before = world.audio->effects.size();
    world.driver->TapButton("Canvas/SpeedUpWindow/Panel/Close");
    // A copy, so that it keeps the amount from before the purchase.
    BigNumber coins = DataManager::coins;
    world.driver->TapButton("Canvas/ShowBuild");
    world.driver->Frames(2);
    // Shows that the purchase really happened; otherwise a refused one would also explain the
    // missing payment sound.
    ASSERT_TRUE(coins.IsBiggerAndNotEquals(DataManager::coins)) << "a dog was bought";
    EXPECT_EQ(
        Effects(world.audio->effects.begin() + std::ptrdiff_t(before), world.audio->effects.end()),
        Effects{"effectUIQuit"})
        << "buttons still sound, the purchase pays in silence";

    world.ads->Finish(platform::AdOutcome::Completed);
    world.driver->Frames(2);
    EXPECT_EQ(world.audio->CurrentMusic(), "bgmSpeed") << "the music comes back with the game";
}

/// The profile's two switches: effects off silences every effect while the music plays on,
/// music off stops the track also through a speed boost; both are kept for the next start.
TEST(WindowSound, TheProfileSwitchesMuteEffectsAndMusic) {
    MainSceneWorld world;
    world.Start(2);
    world.driver->TapButton("Canvas/TopBar/PlayerPanel/ProfileBtn");
    world.driver->TapButton("Canvas/UserInfoView/Panel/Tabs/Settings");
    world.driver->Frames(2);
    ASSERT_EQ(world.audio->CurrentMusic(), "bgm");

    // Counted before the switch is pressed, so the press that turns effects off must be silent as
    // well, along with the four presses after it.
    std::size_t before = world.audio->effects.size();
    world.driver->TapButton("Canvas/UserInfoView/Panel/SettingLayer/SoundEffectBtn");
    world.driver->TapButton("Canvas/UserInfoView/Panel/Tabs/Data");
    world.driver->TapButton("Canvas/UserInfoView/Panel/Close");
    world.driver->TapButton("Canvas/MoreBtn");
    world.driver->TapButton("Canvas/MoreLayer/Panel/Close");
    world.driver->Frames(2);
    EXPECT_EQ(world.audio->effects.size(), before) << "no effect plays once they are off";
    // The fallback of -1 tells a key that was never saved from a saved 0.
    EXPECT_EQ(world.store->GetInt("SoundEffect").value_or(-1), 0);
    EXPECT_EQ(world.audio->CurrentMusic(), "bgm") << "the music is not an effect";

    // The profile was closed above, so it has to be opened again to reach the music switch.
    world.driver->TapButton("Canvas/TopBar/PlayerPanel/ProfileBtn");
    world.driver->TapButton("Canvas/UserInfoView/Panel/Tabs/Settings");
    world.driver->TapButton("Canvas/UserInfoView/Panel/SettingLayer/SoundMusicBtn");
    EXPECT_EQ(world.audio->CurrentMusic(), "");
    EXPECT_EQ(world.store->GetInt("SoundMusic").value_or(-1), 0);
    // Starts a boost by setting the game's state directly, since no boost was saved before the
    // start.
    DataManager::buffSpeedTime = 50;
    PlaneGameManager::isSpeedUp = true;
    world.driver->Frames(10);
    EXPECT_EQ(world.audio->CurrentMusic(), "") << "a speed boost brings no music while it is off";

    // Effects are still off here, so the one new effect must come from the press that turns them
    // on: the switch takes effect before its own click plays.
    before = world.audio->effects.size();
    world.driver->TapButton("Canvas/UserInfoView/Panel/SettingLayer/SoundEffectBtn");
    EXPECT_EQ(world.store->GetInt("SoundEffect").value_or(-1), 1);
    ASSERT_EQ(world.audio->effects.size(), before + 1) << "turning effects on answers with a click";
    EXPECT_EQ(world.audio->effects.back(), "effectUIClick");
    world.driver->TapButton("Canvas/UserInfoView/Panel/SettingLayer/SoundMusicBtn");
    EXPECT_EQ(world.audio->CurrentMusic(), "bgmSpeed") << "the track that fits the boost";
}

}  // namespace
