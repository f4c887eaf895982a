// The progress notices drawn by the desktop renderer: each must sit on the screen with every
// text filled in, in English and in German.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/DataManager.h"
#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "support/OffscreenTarget.h"
#include "support/WindowLook.h"
#include "ui/CanvasManager.h"
#include "ui/LevelUpView.h"
#include "units/BoardWorld.h"

namespace {

using units_support::BoardWorld;

constexpr int Width = testing_support::OffscreenTarget::Width;
constexpr int Height = testing_support::OffscreenTarget::Height;

// One window in one language. The name serves both as the test's suffix and as the picture's name,
// so it must be unique and fit a gtest name: letters and digits only.
struct LookCase {
    const char* name;
    const char* language;
    /// Opens the window on a started world.
    std::function<void(BoardWorld&)> open;
    const char* panel;
};

// The two seeded dogs are level 11, the highest reached so far, so merging them makes a level 12
// and opens the unlock window.
void UnlockAfterMerge(BoardWorld& world) {
    world.Drag(0, "1");
    // The icons have met and the new dog stands.
    world.driver->Frames(80);
}

void LevelUp13(BoardWorld& world) {
    DataManager::lv = 13;
    CanvasManager& hud = world.hud();
    hud.lvUpView->SetActive(true);
    auto* view = hud.lvUpView->GetComponent<LevelUpView>();
    view->InitView(13, false, false, false);
    view->GetReward(1);
    world.driver->Frames(200);
}

// The notice is chosen by the highest dog level. The seeded 11 is replaced by 8, the level that
// announces quests, after the world has started.
void QuestNotice(BoardWorld& world) {
    DataManager::getMaxBuildLv = 8;
    ShowFeatureUnlockNotice(world.hud());
}

const LookCase Cases[] = {
    {"Unlock", "en", UnlockAfterMerge, "Canvas/BuildingUnlock/Panel"},
    {"UnlockGerman", "de", UnlockAfterMerge, "Canvas/BuildingUnlock/Panel"},
    {"LevelUp", "en", LevelUp13, "Canvas/LvUpView/Panel"},
    {"LevelUpGerman", "de", LevelUp13, "Canvas/LvUpView/Panel"},
    {"QuestNotice", "en", QuestNotice, "Canvas/CongratulationView/Panel"},
    {"QuestNoticeGerman", "de", QuestNotice, "Canvas/CongratulationView/Panel"},
};

/// The picture goes to a temporary folder, or to LAPDOGS_LOOK_DIR when that is set.
class NoticeLook : public ::testing::TestWithParam<LookCase> {
protected:
    // The order matters: the stored values and the language must be in place before Start, and the
    // renderer needs the opened screen. Refusing store reviews keeps the rating prompt from taking
    // the place of the window under test.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(screen.Open(error)) << error;
        engine::Time::Reset();
        world.SeedBlocks({{11}, {11}, {0}, {0}, {0}, {0}});
        world.SetInt("GetMaxBuildLv", 11);
        world.SetInt("Level", 13);
        world.SetInt("NewPlayer", 1);
        world.storeReview->canRequest = false;
        ConfigFileMgr::SetDeviceLanguage(GetParam().language);
        world.Start();
        renderer = std::make_unique<platform::SdlRenderer>(screen.Renderer(), &shaper);
    }

    // Keeps the pixels for the checks that follow and writes them out as a picture. A failed write
    // is reported without ending the test, so the window is still examined.
    void Draw() {
        renderer->Draw(*world.scene);
        pixels = screen.ReadPixels();
        const std::string path =
            testing_support::LookPicturePath(world.folder.Path(), GetParam().name);
        EXPECT_TRUE(testing_support::WritePng(pixels, Width, Height, path)) << path;
    }

    // Members are destroyed in reverse order, so the renderer goes before the screen and the
    // shaper it points to. Keep it declared after both.
    BoardWorld world;
    platform::FribidiTextShaper shaper;
    testing_support::OffscreenTarget screen;
    std::unique_ptr<platform::SdlRenderer> renderer;
    std::vector<std::uint32_t> pixels;
};

TEST_P(NoticeLook, WindowIsDrawnOnScreenWithItsTexts) {
    GetParam().open(world);
    world.driver->Frames(5);
    Draw();
    engine::GameObject* panel = world.scene->Find(GetParam().panel);
    // These checks must stop the test, since the panel is dereferenced next and a hidden one would
    // have nothing to read.
    ASSERT_NE(panel, nullptr) << GetParam().panel;
    ASSERT_TRUE(panel->activeInHierarchy());
    testing_support::ExpectWindowReadsWell(*panel, pixels, *renderer);
}

INSTANTIATE_TEST_SUITE_P(Notices, NoticeLook, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
