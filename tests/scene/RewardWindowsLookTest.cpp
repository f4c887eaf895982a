/*
 * Opens reward and shop windows as a player would and checks that each is drawn on screen and
 * reads well. Each table row names a function that fills the settings store, a language, the taps
 * that lead to the window and the panel to inspect. SetUp stores that data before the scene
 * starts, because the start-up runs inside Start. The test then replays the taps, draws once and
 * passes the panel, the pixels and the renderer to the shared look check.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/DesktopPurchases.h"
#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "support/MainSceneWorld.h"
#include "support/OffscreenTarget.h"
#include "support/WindowLook.h"

using testing_support::MainSceneWorld;
using testing_support::OffscreenTarget;

namespace {

/// A reward window to look at: what is stored first, the language, and the taps that open it.
struct WindowCase {
    const char* name;
    const char* language;
    // Runs after the world is constructed and before the scene is, so it may use the store but not
    // the scene.
    std::function<void(MainSceneWorld&)> prepare;
    // Full scene paths, tapped in order; a later one may lie inside a window that an earlier one
    // opens.
    std::vector<std::string> taps;
    /// The window's panel, which must be drawn with its texts.
    const char* panel;
};

// The common base of the cases: a well advanced player with enough of each currency to fill the
// windows. The other two functions call it first and then change single keys.
void Player(MainSceneWorld& world) {
    world.store->SetInt("Level", 12);
    world.store->SetInt("GetMaxBuildLv", 12);
    world.store->SetString("Coins", "123456");
    world.store->SetInt("CoinsUnit", 3);
    world.store->SetString("Diamond", "45");
    world.store->SetString("PathCoins", "6000");
    world.store->SetString("IncomeSecond", "250");
    world.store->SetInt("IncomeSecondUnit", 2);
    world.store->SetFloat("SpeedBuffTime", 700);
}

/// Two runway levels and one discount level owned.
void Upgraded(MainSceneWorld& world) {
    Player(world);
    // The stored number is the index of the highest level owned, counted from 0: 1 means two
    // levels and 0 means one.
    world.store->SetInt("equipmentId1", 1);
    world.store->SetInt("equipmentId2", 0);
}

/// A player whose best dog is level 5: the time warps are still locked.
void Early(MainSceneWorld& world) {
    Player(world);
    // Must follow Player, which stores 12 under the same key.
    world.store->SetInt("GetMaxBuildLv", 5);
}

// clang-format off
const WindowCase WindowCases[] = {
    {"SpeedUp", "en", Player, {"Canvas/SpeedBtn"}, "Canvas/SpeedUpWindow/Panel"},
    {"SpeedUpLocked", "en", Early, {"Canvas/SpeedBtn"}, "Canvas/SpeedUpWindow/Panel"},
    {"SpeedUpGerman", "de", Player, {"Canvas/SpeedBtn"}, "Canvas/SpeedUpWindow/Panel"},
    {"Exchange", "en", Player,
     {"Canvas/TopBar/PathCoinPanel", "Canvas/ExchangeView/Panel/MaxBtn"},
     "Canvas/ExchangeView/Panel"},
    {"ExchangeGerman", "de", Player,
     {"Canvas/TopBar/PathCoinPanel", "Canvas/ExchangeView/Panel/AddBtn"},
     "Canvas/ExchangeView/Panel"},
    {"DiamondStore", "en", Player, {"Canvas/TopBar/DiamondPanel"}, "Canvas/DiamondStore/Panel"},
    {"DiamondStoreGerman", "de", Player, {"Canvas/TopBar/DiamondPanel"},
     "Canvas/DiamondStore/Panel"},
    {"BoostsTab", "en", Player, {"Canvas/ShopBtn", "Canvas/Store/Panel/OtherBtn"},
     "Canvas/Store/Panel"},
    {"BoostsTabGerman", "de", Player, {"Canvas/ShopBtn", "Canvas/Store/Panel/OtherBtn"},
     "Canvas/Store/Panel"},
    {"BoostsTabOwned", "en", Upgraded, {"Canvas/ShopBtn", "Canvas/Store/Panel/OtherBtn"},
     "Canvas/Store/Panel"},
    {"ExchangeOverStore", "en", Player,
     {"Canvas/TopBar/DiamondPanel", "Canvas/DiamondStore/Panel/ExchangeBtn"},
     "Canvas/ExchangeView/Panel"},
    {"PurchaseDialog", "en", Player,
     {"Canvas/TopBar/DiamondPanel", "Canvas/DiamondStore/Panel/Items/1/BuyBtn"},
     "PurchaseDialog/Panel"},
};
// clang-format on

/// The window drawn by the desktop renderer into a 720 × 1280 target; the picture goes to a
/// temporary folder, or to LAPDOGS_LOOK_DIR when that is set (to look at it).
class RewardWindowLook : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(screen.Open(error)) << error;
        engine::Time::Reset();
        ConfigFileMgr::SetDeviceLanguage(GetParam().language);
        // Registered after the world's constructor, which resets the services, and before Start.
        // The registry owns the object; purchases is only a borrowed pointer to it.
        auto& desktop = platform::Services::Set<platform::IPurchases>(
            std::make_unique<platform::DesktopPurchases>());
        desktop.Initialize();
        purchases = &desktop;
        GetParam().prepare(world);
        world.Start();
        // The scene exists only after Start, so the purchases get it here. The purchase dialog
        // sits at the scene's root, outside the Canvas, as its panel path shows.
        purchases->AttachScene(world.scene.get());
        world.driver->Frames(30);
        renderer = std::make_unique<platform::SdlRenderer>(screen.Renderer(), &shaper);
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the purchases let go of the scene
        // while it is still alive.
        purchases->AttachScene(nullptr);
        renderer.reset();
    }

    // Captures the picture for the look check and saves it as a PNG named after the case. A file
    // that cannot be written fails the test but does not stop it.
    void Draw() {
        renderer->Draw(*world.scene);
        pixels = screen.ReadPixels();
        const std::string path =
            testing_support::LookPicturePath(world.folder.Path(), GetParam().name);
        EXPECT_TRUE(testing_support::WritePng(pixels, OffscreenTarget::Width,
                                              OffscreenTarget::Height, path))
            << path;
    }

    // The renderer uses the screen and the shaper, so it is declared after both of them.
    MainSceneWorld world;
    platform::DesktopPurchases* purchases = nullptr;
    platform::FribidiTextShaper shaper;
    testing_support::OffscreenTarget screen;
    std::unique_ptr<platform::SdlRenderer> renderer;
    std::vector<std::uint32_t> pixels;
};

TEST_P(RewardWindowLook, WindowIsDrawnOnScreenWithItsTexts) {
    for (const std::string& path : GetParam().taps) {
        world.driver->TapButton(path);
        // Frames run between taps so that the next button is there to press: "BoostsTab" first
        // opens the shop, then taps a tab inside it.
        world.driver->Frames(3);
    }
    // Ten more frames let the last window settle before the only picture is taken.
    world.driver->Frames(10);
    Draw();
    engine::GameObject* panel = world.scene->Find(GetParam().panel);
    // The panel is dereferenced next, so a window that never appeared ends the test here and
    // reports its path.
    ASSERT_NE(panel, nullptr) << GetParam().panel;
    testing_support::ExpectWindowReadsWell(*panel, pixels, *renderer);
}

INSTANTIATE_TEST_SUITE_P(Windows, RewardWindowLook, ::testing::ValuesIn(WindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
