/*
 * Switches window objects on and off in a running main scene and checks the two flags the HUD
 * keeps about them. WindowWorld starts the scene, changes a window's active state, steps one frame
 * and returns a copy of the flags. The parameterized test takes one window at a time over the bare
 * HUD, while the WindowLayers tests stack two and depend on the order in which they close.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "support/MainSceneWorld.h"
#include "ui/CanvasManager.h"

using testing_support::MainSceneWorld;

namespace {

/// The HUD's window flags as a window leaves them.
struct Flags {
    bool isUILayer;
    bool isOtherLayerOpen;
    // EXPECT_EQ needs this. The defaulted form compares both flags, so a mismatch in either one
    // fails.
    bool operator==(const Flags&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Flags.
// Without it a failure could print raw bytes.
void PrintTo(const Flags& flags, std::ostream* out) {
    *out << "{isUILayer " << flags.isUILayer << ", isOtherLayerOpen " << flags.isOtherLayerOpen
         << "}";
}

class WindowWorld {
public:
    WindowWorld() { world.Start(); }
    Flags Now() {
        const CanvasManager& hud = world.Find<CanvasManager>();
        return {hud.isUILayer, hud.isOtherLayerOpen};
    }
    engine::GameObject& Window(const std::string& name) {
        // The search starts at the HUD's own object. A reference cannot report a miss, and ASSERT
        // macros do not work in a function that returns a value, so a wrong name throws and
        // GoogleTest reports the exception as a failure.
        engine::GameObject* window = world.Find<CanvasManager>().gameObject().FindChild(name);
        if (!window) {
            throw std::runtime_error("no window " + name);
        }
        return *window;
    }
    void Show(const std::string& name, bool open) {
        // Sets the object's state directly, with no button tapped, so the flags have to follow
        // from the window being switched on or off. The frame gives per-frame code a chance to run
        // before the flags are read.
        Window(name).SetActive(open);
        world.driver->Frames(1);
    }
    MainSceneWorld world;
};

struct WindowCase {
    const char* name;
    /// The window's object under "Canvas/".
    const char* window;
    /// The flags while it is open over the bare HUD.
    Flags open;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class EachWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(EachWindow, OpenOverTheHudItMarksItsFlagsAndClosedItClearsThem) {
    const WindowCase& c = GetParam();
    WindowWorld w;
    // A clean start is required, or a flag already set could be taken for the window's work.
    ASSERT_EQ(w.Now(), (Flags{false, false}));
    w.Show(c.window, true);
    // Without this, a window that shut itself at once would pass the cases that expect both flags
    // to stay false.
    ASSERT_TRUE(w.Window(c.window).activeSelf());
    EXPECT_EQ(w.Now(), c.open);
    w.Show(c.window, false);
    EXPECT_EQ(w.Now(), (Flags{false, false}));
}

// Windows that hold the screen, windows of the second level that also mark it, and the few
// that leave both flags alone (they stand over a window that holds the screen already, or
// over the board on purpose).
INSTANTIATE_TEST_SUITE_P(
    Windows, EachWindow,
    ::testing::Values(WindowCase{"UnitShop", "Store", {true, false}},
                      WindowCase{"DiamondStore", "DiamondStore", {true, true}},
                      WindowCase{"Exchange", "ExchangeView", {true, true}},
                      WindowCase{"Offline", "OfflineWindow", {true, false}},
                      WindowCase{"UnitUnlock", "BuildingUnlock", {true, false}},
                      WindowCase{"FreeUpgrade", "BuildingFreeUp", {false, false}},
                      WindowCase{"LevelUp", "LvUpView", {false, false}},
                      WindowCase{"Congratulation", "CongratulationView", {false, false}},
                      WindowCase{"Quests", "QuestsView", {true, false}},
                      WindowCase{"Wheel", "DialView", {true, true}},
                      WindowCase{"Ranking", "RankView", {true, true}},
                      WindowCase{"Profile", "UserInfoView", {true, false}},
                      WindowCase{"SpeedUp", "SpeedUpWindow", {true, false}},
                      WindowCase{"AdPage", "CommonAdWindow", {true, false}},
                      WindowCase{"MoreGames", "MoreLayer", {true, true}},
                      WindowCase{"PromotionDialog", "MoreGameDialog", {true, false}},
                      WindowCase{"TaskPanel", "CpeAdsPanel", {true, false}},
                      WindowCase{"TaskReward", "CpeRewardPanel", {true, false}},
                      WindowCase{"OfferwallReward", "QuilloReward", {false, false}}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// Each of the two marks both flags when alone, so closing the upper one must not clear what the
// lower one still needs.
TEST(WindowLayers, TheDiamondStoreOverTheExchangeKeepsBothMarkedUntilTheExchangeCloses) {
    WindowWorld w;
    w.Show("ExchangeView", true);
    w.Show("DiamondStore", true);
    EXPECT_EQ(w.Now(), (Flags{true, true}));
    w.Show("DiamondStore", false);
    EXPECT_EQ(w.Now(), (Flags{true, true}));
    w.Show("ExchangeView", false);
    EXPECT_EQ(w.Now(), (Flags{false, false}));
}

// The same pair stacked the other way round, which shows that the result does not depend on which
// of them was opened first.
TEST(WindowLayers, TheExchangeOverTheDiamondStoreKeepsBothMarkedUntilTheStoreCloses) {
    WindowWorld w;
    w.Show("DiamondStore", true);
    w.Show("ExchangeView", true);
    EXPECT_EQ(w.Now(), (Flags{true, true}));
    w.Show("ExchangeView", false);
    EXPECT_EQ(w.Now(), (Flags{true, true}));
    w.Show("DiamondStore", false);
    EXPECT_EQ(w.Now(), (Flags{false, false}));
}

// The shop alone gives {true, false}. The diamond store adds the second flag, and closing it must
// take away just that one and leave the shop open.
TEST(WindowLayers, TheDiamondStoreOverTheUnitShopLeavesTheScreenHeldByTheShop) {
    WindowWorld w;
    w.Show("Store", true);
    w.Show("DiamondStore", true);
    EXPECT_EQ(w.Now(), (Flags{true, true}));
    w.Show("DiamondStore", false);
    EXPECT_EQ(w.Now(), (Flags{true, false}));
    EXPECT_TRUE(w.Window("Store").activeSelf());
    w.Show("Store", false);
    EXPECT_EQ(w.Now(), (Flags{false, false}));
}

// Unlike the diamond store, the exchange takes the shop down with it. The test never switches the
// shop off itself, yet finds it inactive and both flags clear.
TEST(WindowLayers, TheExchangeOverTheUnitShopClosesTheShopWithIt) {
    WindowWorld w;
    w.Show("Store", true);
    w.Show("ExchangeView", true);
    EXPECT_EQ(w.Now(), (Flags{true, true}));
    w.Show("ExchangeView", false);
    EXPECT_EQ(w.Now(), (Flags{false, false}));
    EXPECT_FALSE(w.Window("Store").activeSelf());
}

TEST(WindowLayers, AWindowOverTheWheelClearsTheSecondLevelWhenItCloses) {
    // The exchange opened over the wheel takes it for the diamond store: it is its second
    // layer, and closing it leaves the wheel's screen held but its level unmarked.
    WindowWorld w;
    w.Show("DialView", true);
    w.Show("ExchangeView", true);
    EXPECT_EQ(w.Now(), (Flags{true, true}));
    w.Show("ExchangeView", false);
    // The wheel is still open here, although opened alone it shows {true, true}. Code that reads
    // isOtherLayerOpen cannot rely on it after this sequence.
    EXPECT_EQ(w.Now(), (Flags{true, false}));
    w.Show("DialView", false);
    EXPECT_EQ(w.Now(), (Flags{false, false}));
}

}  // namespace
