/*
 * Draws the main scene off screen in several stored states and judges the result by pixels, draw
 * statistics and layout. The fixture writes a state into the world, starts the scene, runs 30
 * frames and only then makes the renderer. Tests that look at pixels must call Draw first, because
 * the light-pixel count reads the copy that Draw keeps. The card and runner-place tests need no
 * picture: they ask the draw lists for positions and sizes. The shop, ranking and profile fixtures
 * reuse all this with their own case tables, and open their windows by tapping the HUD.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "board/Build.h"
#include "core/ManagerBlock.h"
#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SdlApp.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Animator.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "support/MainSceneWorld.h"
#include "support/OffscreenTarget.h"
#include "ui/CanvasManager.h"

using testing_support::MainSceneWorld;
using testing_support::OffscreenTarget;

namespace {

/// A state of the game to look at: what is stored before the main scene is built.
struct LookCase {
    const char* name;
    // Runs before the world is started, so it may fill the store and the game services but must
    // not look for scene objects.
    std::function<void(MainSceneWorld&)> prepare;
};

/// A full board of fifteen blocks with dogs of many levels; two blocks stand empty.
void FullBoard(MainSceneWorld& world) {
    world.store->SetInt("Level", 14);
    world.store->SetInt("GetMaxBuildLv", 24);
    world.store->SetString("Coins", "1250000");
    world.store->SetString("Diamond", "350");
    world.store->SetString("PathCoins", "42");
    world.store->SetInt("Exp", 30);
    ManagerBlock::LoadBlockInfoXml();
    // The index is the block id and the value its dog's level; 0 leaves the block empty, here
    // blocks 3 and 9. The highest level, 24, matches the GetMaxBuildLv stored above.
    const int levels[15] = {1, 2, 3, 0, 5, 6, 7, 9, 12, 0, 16, 20, 24, 4, 8};
    for (int id = 0; id < 15; ++id) {
        ModelBlock record;
        record.BlockId = id;
        // The id is the level written as text, so block 4 is stored with BuildId "5" and BuildLv
        // 5.
        record.BuildId = std::to_string(levels[id]);
        record.BuildLv = levels[id];
        record.BuildState = 0;
        ManagerBlock::SetBlockXmlData(record);
    }
}

/// Unit level 3 reached: the shop and speed-up buttons have appeared.
void ShopUnlocked(MainSceneWorld& world) {
    world.store->SetInt("GetMaxBuildLv", 3);
    world.store->SetString("Coins", "5400");
}

// Each row runs every MainSceneLook test once. The name becomes part of the test's name and of the
// picture's file name, so it must be unique and hold only letters, digits or underscores.
const LookCase LookCases[] = {
    {"NewPlayer", [](MainSceneWorld&) {}},
    {"FullBoard", FullBoard},
    {"ShopUnlocked", ShopUnlocked},
};

/// The main scene in one of the states, drawn by the desktop renderer into a 720 × 1280
/// target. The picture goes to a temporary folder, or to LAPDOGS_LOOK_DIR when that is set
/// (to look at it).
class MainSceneLook : public ::testing::TestWithParam<LookCase> {
protected:
    // A failed assertion here makes gtest skip the test body, so the tests can use the renderer
    // without checking it for null.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(screen.Open(error)) << error;
        engine::Time::Reset();
        GetParam().prepare(world);
        world.Start();
        world.driver->Frames(30);
        renderer = std::make_unique<platform::SdlRenderer>(screen.Renderer(), &shaper);
    }
    // The renderer draws through the screen and points to the shaper, so it is released while both
    // still exist.
    void TearDown() override { renderer.reset(); }

    /// Draws the scene, keeps its pixels and writes them out as a PNG named after the state.
    void Draw(const std::string& suffix = "") {
        renderer->Draw(*world.scene);
        pixels = screen.ReadPixels();
        // The suffix keeps several pictures of one state apart: FullBoard with "-Bursts" is named
        // "FullBoard-Bursts".
        const std::string path =
            testing_support::LookPicturePath(world.folder.Path(), GetParam().name + suffix);
        EXPECT_TRUE(testing_support::WritePng(pixels, OffscreenTarget::Width,
                                              OffscreenTarget::Height, path))
            << path;
    }

    /// How many pixels inside a screen rectangle are much lighter than the rectangle's darkest.
    int LightPixels(const engine::Rect& r) const {
        // Starts at the largest possible sum of three 8-bit channels, 765, so that any pixel can
        // replace it.
        int darkest = 255 * 3, light = 0;
        std::vector<int> sums;
        // Clamping both loops to the target keeps the index valid for a rectangle that reaches
        // past an edge. One that lies wholly outside visits no pixel and counts 0.
        for (int y = std::max(0, int(r.y));
             y < std::min(OffscreenTarget::Height, int(r.y + r.height)); ++y) {
            for (int x = std::max(0, int(r.x));
                 x < std::min(OffscreenTarget::Width, int(r.x + r.width)); ++x) {
                const std::uint32_t p =
                    pixels[std::size_t(y) * OffscreenTarget::Width + std::size_t(x)];
                // Adds the three low bytes and leaves out the top one; for a sum the order of the
                // colour channels does not matter.
                const int sum = int(p & 0xFF) + int((p >> 8) & 0xFF) + int((p >> 16) & 0xFF);
                darkest = std::min(darkest, sum);
                sums.push_back(sum);
            }
        }
        // A second pass is needed because the darkest sum is known only once the whole rectangle
        // has been read.
        for (int sum : sums) {
            // 240 is 80 a channel on average: with a darkest sum of 90, pixels count from 331 up.
            // A rectangle whose darkest sum is 525 or more can never count any, so this only finds
            // light marks on a darker ground.
            light += sum > darkest + 240 ? 1 : 0;
        }
        return light;
    }

    engine::Rect RectOf(const char* path) {
        engine::GameObject* object = world.scene->Find(path);
        EXPECT_NE(object, nullptr) << path;
        // A missing object has already been reported above; returning an empty rectangle lets the
        // remaining checks of the test run.
        return object ? object->transform().rectTransform()->ScreenRect() : engine::Rect{};
    }

    MainSceneWorld world;
    platform::FribidiTextShaper shaper;
    testing_support::OffscreenTarget screen;
    std::unique_ptr<platform::SdlRenderer> renderer;
    // The last drawn frame, row by row from the top. It is empty until Draw has run.
    std::vector<std::uint32_t> pixels;
};

TEST_P(MainSceneLook, PictureIsDrawnWithManyColoursAndItsTexts) {
    Draw();
    std::set<std::uint32_t> colours;
    for (std::uint32_t p : pixels) {
        // Near shades fall together, such as 0x12 and 0x1F, which both become 0x10, so slight
        // blending alone does not raise the count.
        colours.insert(p & 0xF0F0F0);  // four bits a channel
    }
    EXPECT_GT(colours.size(), 150u);
    EXPECT_GT(renderer->LastStats().sprites, 40);
    EXPECT_GT(renderer->LastStats().uiItems, 20);
    for (const char* label :
         {"Canvas/TopBar/CoinPanel/CoinText", "Canvas/PathContent", "Canvas/ShowBuild/Price",
          "Canvas/IncomePanel/IncomeSecText", "Canvas/TopBar/PlayerPanel/PlayerNameText"}) {
        // A flat rectangle gives 0, as no pixel is lighter than its darkest, so passing 30 means
        // something light was drawn there.
        EXPECT_GT(LightPixels(RectOf(label)), 30) << label;
    }
}

TEST_P(MainSceneLook, HudElementsStayOnTheScreen) {
    Draw();
    for (const char* path :
         {"Canvas/BuffIncomeIcon", "Canvas/BuffSpeedIcon", "Canvas/TopBar/PlayerPanel",
          "Canvas/TopBar/CoinPanel", "Canvas/ShowBuild", "Canvas/SpeedBtn", "Canvas/ShopBtn"}) {
        engine::GameObject* object = world.scene->Find(path);
        if (!object) {
            continue;  // not shown in this state
        }
        const engine::Rect r = object->transform().rectTransform()->ScreenRect();
        EXPECT_GE(r.x, 0) << path;
        EXPECT_LE(r.x + r.width, OffscreenTarget::Width) << path;
        EXPECT_GE(r.y, 0) << path;
        EXPECT_LE(r.y + r.height, OffscreenTarget::Height) << path;
    }
}

TEST_P(MainSceneLook, CardsAndDogsStandUprightAndDogsAreLarge) {
    std::vector<engine::WorldDrawItem> items;
    engine::DrawLists lists;
    lists.CollectWorld(*world.scene, items);
    int cards = 0, dogs = 0;
    for (const engine::WorldDrawItem& item : items) {
        engine::GameObject& object = item.renderer->gameObject();
        // Holds for anything below a block, which takes in both its card and the dog standing on
        // it; track and scenery are skipped.
        const bool onBoard = object.GetComponentInParent<Block>() != nullptr;
        if (!onBoard) {
            continue;
        }
        // Checked for every picture on a block, not just for the two names sized below.
        EXPECT_FLOAT_EQ(item.rotation, 0) << object.Path();
        if (object.name() == "Base") {
            ++cards;
            EXPECT_GT(item.size.x, 120) << object.Path();
        } else if (object.name() == "Model") {
            ++dogs;
            EXPECT_GT(item.size.y, 95) << object.Path();
        }
    }
    // The number of cards must equal the number of blocks, while the number of dogs depends on the
    // state, so one is enough.
    EXPECT_EQ(cards, int(world.Find<BlocksManager>().Blocks.size()));
    EXPECT_GT(dogs, 0);
}

TEST_P(MainSceneLook, RunnerPlacesReadAsARowOfSeparateSlots) {
    std::vector<engine::WorldDrawItem> items;
    engine::DrawLists lists;
    lists.CollectWorld(*world.scene, items);
    std::vector<engine::WorldDrawItem> slots;
    for (const engine::WorldDrawItem& item : items) {
        if (item.renderer->gameObject().parent() ==
            world.scene->Find("Track/CapacityAnchor/PathCapacity")) {
            slots.push_back(item);
        }
    }
    // Sorting by x makes neighbours in the list neighbours on the screen, which the gap check
    // below relies on.
    std::sort(slots.begin(), slots.end(),
              [](const auto& a, const auto& b) { return a.screen.x < b.screen.x; });
    // There must be one drawn slot for each runner place the manager holds.
    ASSERT_EQ(slots.size(), world.Find<PlaneGameManager>().paths.size());
    ASSERT_GE(slots.size(), 3u);
    for (std::size_t i = 1; i < slots.size(); ++i) {
        EXPECT_NEAR(slots[i].screen.y, slots[0].screen.y, 2);
        const float gap = std::fabs(slots[i].screen.x - slots[i - 1].screen.x);
        // Compares centre distance with width: slots 40 pixels wide must stand more than 42 apart,
        // which leaves a visible gap between them.
        EXPECT_GT(gap, slots[i].size.x * 1.05f) << "slot " << i;
        EXPECT_GT(slots[i].size.x, 35) << "slot " << i;
    }
}

TEST_P(MainSceneLook, EffectsBurstOnlyOncePlayed) {
    Draw();
    // Taken before anything is played: effects that started with the scene would show up here.
    EXPECT_EQ(renderer->LastStats().particles, 0);
    for (const char* path :
         {"Track/Start/StartEffect", "Track/Reward/RewardEffect", "Trash/Smoke"}) {
        world.scene->Find(path)->GetComponent<engine::Particles>()->Play();
    }
    // Gives the bursts some frames to develop before the second picture.
    world.driver->Frames(10);
    Draw("-Bursts");
    EXPECT_EQ(renderer->LastStats().particles, 3);
}

INSTANTIATE_TEST_SUITE_P(States, MainSceneLook, ::testing::ValuesIn(LookCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The unit shop opened over the board, with coin, diamond, greyed and hidden entries.
void ShopOpen(MainSceneWorld& world) {
    world.store->SetInt("GetMaxBuildLv", 9);
    world.store->SetString("Coins", "2500000");
    world.store->SetString("Diamond", "40");
}

// An empty subclass is a suite of its own, so the tests above do not run with the shop's state,
// nor this one with theirs.
class ShopLook : public MainSceneLook {};

TEST_P(ShopLook, ShopWindowShowsItsEntriesClippedToTheList) {
    // Works because the stored unit level is high enough for the shop button to be shown.
    world.driver->TapButton("Canvas/ShopBtn");
    world.driver->Frames(5);
    Draw();
    const engine::Rect list = RectOf("Canvas/Store/Panel/BuildList");
    ASSERT_GT(list.height, 300);
    // Entries with their names and prices are drawn inside the list...
    EXPECT_GT(LightPixels(list), 500);
    // ... and the list's first entry is the level-1 dog with a price on its button.
    engine::GameObject* first = world.scene->Find("Canvas/Store/Panel/BuildList/Content/0");
    // Entries are named by their index in the list, so "0" is the first.
    ASSERT_NE(first, nullptr);
    const engine::Rect entry = first->transform().rectTransform()->ScreenRect();
    // Compares layout rectangles, not pixels, with one pixel of slack at each end.
    EXPECT_GE(entry.y, list.y - 1);
    EXPECT_LE(entry.y + entry.height, list.y + list.height + 1);
}

const LookCase ShopCases[] = {{"ShopOpen", ShopOpen}};
INSTANTIATE_TEST_SUITE_P(Shop, ShopLook, ::testing::ValuesIn(ShopCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The leaderboard opened from the HUD, with a few rivals above and below the player.
void RankOpen(MainSceneWorld& world) {
    world.gameServices->userEntry = platform::ScoreEntry{4, "local", "Player", 2500};
    for (int i = 0; i < 9; ++i) {
        // Integer division makes the scores fall as the rank number grows: 900000 for rank 1,
        // 450000 for rank 2, down to 100000 for rank 9.
        world.gameServices->topScores.push_back(
            {i + 1, "p" + std::to_string(i), "Rival" + std::to_string(i + 1), 900000 / (i + 1)});
    }
}

class RankLook : public MainSceneLook {};

TEST_P(RankLook, RankingWindowShowsTheOwnRowAndTheBest) {
    world.driver->TapButton("Canvas/TopBar/PlayerPanel/RankBtn");
    world.driver->Frames(5);
    Draw();
    EXPECT_GT(LightPixels(RectOf("Canvas/RankView/Panel/List")), 500);
    // The player's own row lies beside the list, not in it, so it needs its own check.
    EXPECT_GT(LightPixels(RectOf("Canvas/RankView/Panel/UserItem")), 100);
}

const LookCase RankCases[] = {{"RankOpen", RankOpen}};
INSTANTIATE_TEST_SUITE_P(Rank, RankLook, ::testing::ValuesIn(RankCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The profile's three pages.
class ProfileLook : public MainSceneLook {};

TEST_P(ProfileLook, EachPageIsDrawnWithItsTexts) {
    world.driver->TapButton("Canvas/TopBar/PlayerPanel/ProfileBtn");
    world.driver->Frames(3);
    Draw("Data");
    // Must come before the next Draw, which replaces the pixels with those of another page.
    EXPECT_GT(LightPixels(RectOf("Canvas/UserInfoView/Panel/UserInfoLayer")), 300);
    world.driver->TapButton("Canvas/UserInfoView/Panel/Tabs/Badges");
    world.driver->Frames(3);
    // This page is only drawn and written out; its pixels are not counted.
    Draw("Badges");
    world.driver->TapButton("Canvas/UserInfoView/Panel/Tabs/Settings");
    world.driver->Frames(3);
    Draw("Settings");
    EXPECT_GT(LightPixels(RectOf("Canvas/UserInfoView/Panel/SettingLayer")), 200);
}

const LookCase ProfileCases[] = {{"Profile", [](MainSceneWorld&) {}}};
INSTANTIATE_TEST_SUITE_P(Profile, ProfileLook, ::testing::ValuesIn(ProfileCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
