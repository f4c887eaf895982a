/*
 * Starts the main scene with a test store and test game services, and checks the board, the HUD
 * texts, the buttons and where things land on the screen. Whatever a test stores or sets on the
 * services before Start is what the scene begins with; later changes come through taps, direct
 * calls or a delayed sign-in. The last test instead runs the built game as a separate process and
 * reads its JSON dump and its exit status.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "board/Build.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Time.h"
#include "support/MainSceneWorld.h"
#include "support/ShippedPrices.h"
#include "ui/CanvasManager.h"

using testing_support::MainSceneWorld;

namespace {

/// The lowest screen row (pixels, y down) of the HUD's top bar and income line, and the top of
/// the bottom bar with the runner count above it.
constexpr float HudBottom = 150 + 4 + 56;
// That is row 1074; with the top part ending at row 210, the board has the rows between them.
constexpr float BottomBarTop = 1280 - 160 - 46;

TEST(MainScene, StartUp_NewPlayerSeesSixBlocksOneIdleDogAndRealHud) {
    MainSceneWorld world;
    world.Start();
    world.driver->Frames(1);

    auto& board = world.Find<BlocksManager>();
    // Two columns at x 2 and 20, with rows going down from z 8 in steps of 18. Block i stands in
    // column i % 2 and row i / 2, so block 3 is at x 20, z -10.
    const float expected[6][2] = {{2, 8}, {20, 8}, {2, -10}, {20, -10}, {2, -28}, {20, -28}};
    ASSERT_EQ(board.Blocks.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        engine::Vector3 p = board.Blocks[i]->transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, expected[i][0]) << "block " << i;
        EXPECT_FLOAT_EQ(p.z, expected[i][1]) << "block " << i;
        // Only block 0 is taken, by the dog a new player starts with.
        EXPECT_EQ(board.BlockAt(i)->IsFree(), i != 0) << "block " << i;
    }
    Build* dog = board.Blocks[0]->GetComponentInChildren<Build>();
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->level, 1);
    EXPECT_TRUE(dog->gameObject().CompareTag("Build"));
    EXPECT_EQ(dog->info.BuildState, 0);
    EXPECT_FLOAT_EQ(dog->transform().localPosition().y, 2.5f);
    EXPECT_EQ(dog->gameObject().GetComponentInChildren<engine::Animator>()->currentState(), "Idle");

    auto& hud = world.Find<CanvasManager>();
    EXPECT_EQ(hud.coinText->text(), "0");
    EXPECT_EQ(hud.diamondText->text(), "0");
    EXPECT_EQ(hud.playerLvText->text(), "1");
    EXPECT_EQ(hud.playerNameText->text(), "Player");
    EXPECT_EQ(hud.rankingText->text(), "--");
    EXPECT_EQ(hud.incomeSecText->text(), "0/s");
    EXPECT_EQ(hud.playerBuffText->text(), "Earnings x1");
    // The quick-buy button offers level 1 first, at the shipped table's price.
    EXPECT_EQ(hud.showBuildPriceText->text(),
              BigNumber(testing_support::ShippedCoinPrice(1).first, 1).ToString());
    ASSERT_TRUE(hud.showBuildIcon);
    EXPECT_EQ(hud.showBuildIcon->templatePath(), "Prefabs/BuildIcon/BICON1");
    EXPECT_FALSE(hud.shopBtn->gameObject().activeSelf());
    // One level-1 place plus the two extra places of every track.
    EXPECT_EQ(hud.pathContent->text(), "0 / 3");
    EXPECT_EQ(world.Find<PlaneGameManager>().paths.size(), 3u);
    EXPECT_FALSE(world.scene->Find("Canvas/Black"));
}

TEST(MainScene, SignInFailureNamesThePlayerCustom) {
    MainSceneWorld world;
    // Set before Start, since the name is read from the store right after it with no frame in
    // between.
    world.gameServices->signInSucceeds = false;
    world.Start();
    EXPECT_EQ(world.store->GetString("Name"), "Custom");
}

TEST(MainScene, ALateSignInAnswerFillsTheNameLabel) {
    MainSceneWorld world;
    world.gameServices->holdSignIn = true;
    world.Start();
    auto& hud = world.Find<CanvasManager>();
    // Until the name is known the badge shows the game's placeholder.
    EXPECT_EQ(hud.playerNameText->text(), "Player");
    // The placeholder lives only in the label; nothing is stored until the answer comes.
    EXPECT_FALSE(world.store->GetString("Name").has_value());

    // The name has to be set before the held answer is let go, so that the answer can carry it.
    world.gameServices->userName = "Rex";
    world.gameServices->FinishSignIn();
    // No frame runs in between, so the answer itself must update the label.
    EXPECT_EQ(hud.playerNameText->text(), "Rex");
    EXPECT_EQ(world.store->GetString("Name"), "Rex");
}

TEST(MainScene, FullBoardTrackAndTrashFitBetweenTheHudBars) {
    MainSceneWorld world;
    world.Start();
    auto& board = world.Find<BlocksManager>();
    // A new player has six blocks, so this adds nine. The loop ends only because each call adds a
    // block.
    while (board.Blocks.size() < 15) {
        board.CreateBlock(std::nullopt);
    }
    std::vector<engine::GameObject*> targets;
    for (auto& block : board.Blocks) {
        targets.push_back(block.Get());
    }
    for (const char* path : {"Track/Start", "Track/Reward", "Trash"}) {
        targets.push_back(world.scene->Find(path));
    }
    for (auto& marker : world.Find<PlaneGameManager>().paths) {
        targets.push_back(marker.Get());
    }
    for (const char* path : {"Track/Path/Waypoint1", "Track/Path/Waypoint2", "Track/Path/Waypoint3",
                             "Track/Path/Waypoint4"}) {
        targets.push_back(world.scene->Find(path));
    }
    for (engine::GameObject* target : targets) {
        ASSERT_NE(target, nullptr);
        // Projects the object's origin alone; how far its picture reaches around that point is not
        // checked.
        engine::Vector2 s = world.driver->ScreenOf(target->transform().position());
        EXPECT_GT(s.x, 0) << target->Path();
        EXPECT_LT(s.x, 720) << target->Path();
        EXPECT_GT(s.y, HudBottom) << target->Path();
        EXPECT_LT(s.y, BottomBarTop) << target->Path();
    }
}

TEST(MainScene, QuickBuyButtonAndShopButtonAreTappable) {
    MainSceneWorld world;
    world.store->SetString("Coins", "1000000");
    // Level 3 makes the shop button appear; a new player does not see it.
    world.store->SetInt("GetMaxBuildLv", 3);
    world.Start();
    world.driver->TapButton("Canvas/ShowBuild");
    // The first level-1 dog costs its table price; the next one grows by the table's factor.
    const auto level1 = testing_support::ShippedCoinPrice(1);
    // Block 0 holds the starting dog, so the bought one goes to block 1, the first free block.
    EXPECT_EQ(world.Find<BlocksManager>().BlockAt(1)->info.BuildLv, 1);
    EXPECT_EQ(world.Find<CanvasManager>().coinText->text(),
              BigNumber(1000000 - level1.first, 1).ToString());
    // After(1) is the price once one dog of that level has been bought.
    EXPECT_EQ(world.Find<CanvasManager>().showBuildPriceText->text(),
              BigNumber(level1.After(1), 1).ToString());
    world.driver->TapButton("Canvas/ShopBtn");
    EXPECT_TRUE(world.scene->Find("Canvas/Store"));
}

TEST(MainScene, TheMoreButtonStaysUnderAnOpenWindow) {
    MainSceneWorld world;
    world.store->SetInt("GetMaxBuildLv", 3);
    world.Start();
    world.driver->TapButton("Canvas/MoreBtn");
    EXPECT_TRUE(world.scene->Find("Canvas/MoreLayer")->activeSelf());
    // Closed again so that the failed tap at the end can only be due to the shop window. The first
    // tap has also shown that the button works when nothing covers it.
    world.scene->Find("Canvas/MoreLayer")->SetActive(false);
    world.driver->TapButton("Canvas/ShopBtn");
    ASSERT_TRUE(world.scene->Find("Canvas/Store")->activeSelf());
    // The shop's shade covers the left edge where the More button stands.
    EXPECT_THROW(world.driver->TapButton("Canvas/MoreBtn"), std::runtime_error);
}

TEST(MainScene, TheBackdropAWindowDrawsEarlyIsThePictureBehindTheWorld) {
    MainSceneWorld world;
    world.Start();
    world.driver->Frames(1);
    const engine::Camera& camera = world.Find<engine::Camera>();
    ASSERT_FALSE(camera.backgroundSprite.empty());
    const engine::Sprite& backdrop = world.scene->resources().LoadSprite(camera.backgroundSprite);
    const std::shared_ptr<const engine::LazyImage> early = MainSceneBackdrop();
    ASSERT_NE(early, nullptr);
    // Compares addresses, not contents: both must be the same image object, so the picture is not
    // held twice.
    EXPECT_EQ(backdrop.image, early.get());
}

TEST(HeadlessBinary, RunsAScriptOnTheMainSceneAndDumpsJson) {
    testing_support::TempFolder folder;
    std::string script = folder.File("script.txt");
    testing_support::WriteFile(script, "# start\nframes 2\nwait 1\ndump\n");
    std::string out = folder.File("out.json");
    // The fixed seed and time make the run repeatable. Only standard output goes to the file, so
    // log lines on the error stream cannot spoil the JSON.
    std::string command = std::string(LAPDOGS_BINARY) + " --headless --tutorial-done --data-dir " +
                          folder.File("data") + " --seed 3 --now 2026-12-23T10:00:00+01:00" +
                          " --script " + script + " > " + out + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto dump = nlohmann::json::parse(testing_support::ReadFile(out));
    EXPECT_EQ(dump["level"], 1);
    EXPECT_EQ(dump["coins"]["text"], "0");
    ASSERT_EQ(dump["blocks"].size(), 6u);
    EXPECT_EQ(dump["blocks"][0]["BuildLv"], 1);
    // Block 5 is in the right-hand column, at x 20, as in the start-up test.
    EXPECT_DOUBLE_EQ(dump["blocks"][5]["position"][0].get<double>(), 20.0);
    EXPECT_EQ(dump["labels"]["incomeSec"], "0/s");
    EXPECT_EQ(dump["boosts"]["buffSpeed"], 1.5);
    EXPECT_TRUE(dump["openWindows"].empty());

    testing_support::WriteFile(script, "frames 1\nfly away\n");
    // The streams are swapped this time: the dump is dropped and the error text goes to the file.
    command = std::string(LAPDOGS_BINARY) + " --headless --tutorial-done --data-dir " +
              folder.File("data") + " --script " + script + " > /dev/null 2> " + out;
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself, so the code has to be unpacked
    // before it is compared with 2.
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(testing_support::ReadFile(out).find("line 2"), std::string::npos);
}

}  // namespace
