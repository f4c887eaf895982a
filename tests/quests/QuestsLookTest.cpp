// The quest window and the profile's trophy page, drawn by the desktop renderer in English and
// German: on screen, with every text filled in.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ConfigFileMgr.h"
#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "quests/QuestWorld.h"
#include "support/OffscreenTarget.h"
#include "support/WindowLook.h"

using quests_support::QuestWorld;

namespace {

constexpr int Width = testing_support::OffscreenTarget::Width;
constexpr int Height = testing_support::OffscreenTarget::Height;

struct LookCase {
    const char* name;
    const char* language;
    std::vector<std::string> taps;
    const char* panel;
};

/// A player half way through the day's merges, with a finished quest, two quests under way,
/// rank 150 on the board and the first two rank trophies collected.
void Progress(QuestWorld& world) {
    world.store->SetInt("UserRank", 150);
    world.SeedTask("1900", 12);
    world.SeedTask("1901", 5);
    world.SeedTask("1001", 5, 1);
    world.SeedTask("1002", 5);
    world.SeedTask("1003", 2);
    world.SeedTask("1872", 0, 1);
    world.SeedTask("1873", 0, 1);
}

const LookCase Cases[] = {
    {"HudQuestMarkers", "en", {}, "Canvas/QuestsBtn"},
    {"Quests", "en", {"Canvas/QuestsBtn/Open"}, "Canvas/QuestsView/Panel"},
    {"QuestsGerman", "de", {"Canvas/QuestsBtn/Open"}, "Canvas/QuestsView/Panel"},
    // A coin reward shows the congratulation window over the list.
    {"QuestCoinsClaimed",
     "en",
     {"Canvas/QuestsBtn/Open", "Canvas/QuestsView/Panel/List/Content/Task1002/ClaimBtn"},
     "Canvas/QuestsView/Panel"},
    // The list scrolled down to the next rank trophy.
    {"QuestsRankTrophy",
     "de",
     {"Canvas/QuestsBtn/Open", "Canvas/QuestsView/Panel/List/Content/Task1874/ClaimBtn"},
     "Canvas/QuestsView/Panel"},
    {"ProfileTrophies",
     "en",
     {"Canvas/TopBar/PlayerPanel/ProfileBtn", "Canvas/UserInfoView/Panel/Tabs/Badges"},
     "Canvas/UserInfoView/Panel"},
    {"ProfileTrophiesGerman",
     "de",
     {"Canvas/TopBar/PlayerPanel/ProfileBtn", "Canvas/UserInfoView/Panel/Tabs/Badges"},
     "Canvas/UserInfoView/Panel"},
};

/// The window drawn into a 720 × 1280 target; the picture goes to a temporary folder, or to
/// LAPDOGS_LOOK_DIR when that is set (to look at it).
class QuestsLook : public ::testing::TestWithParam<LookCase> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(screen.Open(error)) << error;
        engine::Time::Reset();
        ConfigFileMgr::SetDeviceLanguage(GetParam().language);
        Progress(world);
        world.Start();
        world.driver->Frames(30);
        renderer = std::make_unique<platform::SdlRenderer>(screen.Renderer(), &shaper);
    }

    void Draw() {
        renderer->Draw(*world.scene);
        pixels = screen.ReadPixels();
        const std::string path =
            testing_support::LookPicturePath(world.folder.Path(), GetParam().name);
        EXPECT_TRUE(testing_support::WritePng(pixels, Width, Height, path)) << path;
    }

    QuestWorld world;
    platform::FribidiTextShaper shaper;
    testing_support::OffscreenTarget screen;
    std::unique_ptr<platform::SdlRenderer> renderer;
    std::vector<std::uint32_t> pixels;
};

TEST_P(QuestsLook, WindowIsDrawnOnScreenWithItsTexts) {
    for (const std::string& path : GetParam().taps) {
        world.driver->TapButton(path);
        world.driver->Frames(3);
    }
    world.driver->Frames(10);
    Draw();
    engine::GameObject* panel = world.scene->Find(GetParam().panel);
    ASSERT_NE(panel, nullptr) << GetParam().panel;
    testing_support::ExpectWindowReadsWell(*panel, pixels, *renderer);
}

INSTANTIATE_TEST_SUITE_P(Windows, QuestsLook, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
