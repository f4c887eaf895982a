// What a new player sees at each step of the tutorial, in English and in German. With
// LAPDOGS_LOOK_DIR set the pictures are written there to be looked at.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/ConfigFileMgr.h"
#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "support/OffscreenTarget.h"
#include "units/BoardWorld.h"

namespace {

// One run of the tutorial in one language, with a renderer that draws the scene when asked.
// Brightness() reads the pixels that the last Draw() left, so the effect of a tap or a wait shows
// there only after another Draw().
class TutorialLook {
public:
    explicit TutorialLook(const char* language) : screen(720, 1280), language_(language) {
        std::string error;
        opened = screen.Open(error);
        EXPECT_TRUE(opened) << error;
        engine::Time::Reset();
        // Set after the world is constructed and before Start(), so that the start-up already
        // builds its texts in this language.
        ConfigFileMgr::SetDeviceLanguage(language);
        // Marks the player as new; it has to be stored before Start() runs the start-up.
        world.store->SetInt("NewPlayer", 0);
        world.Start();
        world.driver->WaitSeconds(0.5);
        renderer = std::make_unique<platform::SdlRenderer>(screen.Renderer(), &shaper);
    }

    void Draw(const std::string& name) {
        renderer->Draw(*world.scene);
        // Read even when no picture is wanted, because Brightness() depends on it. The language is
        // part of the file name, as in tutorial-de-0-welcome.png, so the two runs do not overwrite
        // each other.
        pixels = screen.ReadPixels();
        if (const char* dir = std::getenv("LAPDOGS_LOOK_DIR")) {
            SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), screen.width, screen.height, 32,
                                                   screen.width * 4, SDL_PIXELFORMAT_RGBA32);
            IMG_SavePNG(
                surface,
                (std::string(dir) + "/tutorial-" + language_ + "-" + name + ".png").c_str());
            SDL_FreeSurface(surface);
        }
    }
    /// The brightness (0 to 765) of a screen pixel.
    int Brightness(int x, int y) const {
        const std::uint32_t p = pixels[std::size_t(y) * std::size_t(screen.width) + std::size_t(x)];
        // Red, green and blue are the three low bytes, and alpha is left out: 0xFF102030 gives 48
        // + 32 + 16 = 96.
        return int(p & 0xFF) + int((p >> 8) & 0xFF) + int((p >> 16) & 0xFF);
    }
    // The wait after the tap lets the next step appear before the caller draws or taps again.
    void TapPanel(int index) {
        world.driver->TapButton("Canvas/GuideLayer/Npc" + std::to_string(index) + "/Message");
        world.driver->WaitSeconds(1.2);
    }
    // Gives "" when the panel or its label is not there, so a caller's text check fails instead of
    // reading through null.
    std::string PanelText(int index) {
        engine::GameObject* text =
            world.scene->Find("Canvas/GuideLayer/Npc" + std::to_string(index) + "/Message/Text");
        auto* label = text ? text->GetComponent<engine::Label>() : nullptr;
        return label ? std::string(label->text()) : std::string();
    }

    // Members are destroyed in reverse order: the renderer goes before the screen and the shaper
    // it was given, and the world goes last.
    units_support::BoardWorld world;
    platform::FribidiTextShaper shaper;
    testing_support::OffscreenTarget screen;
    bool opened = false;
    std::unique_ptr<platform::SdlRenderer> renderer;
    std::vector<std::uint32_t> pixels;
    std::string language_;
};

class Languages : public ::testing::TestWithParam<const char*> {};

TEST_P(Languages, EveryStepShowsTheCoachsWordsOrTheHandOverADimmedOrOpenBoard) {
    TutorialLook look(GetParam());
    ASSERT_TRUE(look.opened);
    // The board's middle, between the blocks and the track.
    const int boardX = 360, boardY = 330;

    look.Draw("0-welcome");
    const std::string welcome = look.PanelText(0);
    // One side has to be a std::string, since == on two char pointers would compare addresses and
    // not letters.
    EXPECT_NE(welcome.find(GetParam() == std::string("de") ? "Münzen" : "coins"), std::string::npos)
        << welcome;
    // The yardstick for the later brightness checks: the board's middle while the welcome panel
    // dims it. Comparing with it avoids a fixed number that would depend on the artwork.
    const int dimmed = look.Brightness(boardX, boardY);

    look.TapPanel(0);
    look.Draw("1-buy-a-dog");
    look.TapPanel(1);
    look.Draw("2-hand-at-quick-buy");
    // The quick-buy button stands bright in the mask's hole.
    const engine::Rect button =
        look.world.scene->Find("Canvas/ShowBuild")->transform().rectTransform()->ScreenRect();
    // Sampled 10 pixels in from the left edge, at half height. The target has the size of the
    // reference canvas, so the canvas rectangle serves as pixel coordinates without mapping.
    EXPECT_GT(look.Brightness(int(button.x + 10), int(button.y + button.height * 0.5f)), dimmed);

    look.world.driver->TapButton("Canvas/ShowBuild");
    look.world.driver->WaitSeconds(0.6);
    look.Draw("3-merge-them");
    const std::string merge = look.PanelText(2);
    EXPECT_NE(merge.find(GetParam() == std::string("de") ? "Hund" : "dog"), std::string::npos)
        << merge;
    look.TapPanel(2);
    look.world.driver->WaitSeconds(0.7);
    look.Draw("4-hand-shows-merge");
    // The mask is gone: the board is as bright as the game itself.
    EXPECT_GT(look.Brightness(boardX, boardY), dimmed);

    // The player follows the hand: the two dogs merge and the new dog's window shows.
    std::vector<int> dogs;
    for (int i = 0; i < int(look.world.board().Blocks.size()); ++i) {
        if (look.world.UnitOn(i)) {
            dogs.push_back(i);
        }
    }
    // Stops here unless there are exactly two dogs, as both indexes are used below.
    ASSERT_EQ(dogs.size(), 2u);
    // The first dog is dropped on the second one's block, so the merged dog stands on dogs[1], the
    // block dragged from later.
    look.world.Drag(dogs[0], std::to_string(dogs[1]));
    look.world.driver->WaitSeconds(1.5);
    look.Draw("5-new-dog");
    look.world.driver->TapButton("Canvas/BuildingUnlock/Panel/OkBtn");
    look.world.driver->WaitSeconds(1.5);
    look.Draw("6-the-track");
    EXPECT_FALSE(look.PanelText(3).empty());
    look.TapPanel(3);
    look.Draw("7-drag-to-the-start");
    look.TapPanel(4);
    look.world.driver->WaitSeconds(0.7);
    look.Draw("8-hand-shows-the-track");
    look.world.Drag(dogs[1], "start");
    look.world.driver->WaitSeconds(1.2);
    look.Draw("9-well-done");
    look.TapPanel(5);
    look.Draw("10-playing");
    EXPECT_GT(look.Brightness(boardX, boardY), dimmed) << "the tutorial has closed";
    // A minute later without touching a dog the hand comes back to help.
    look.world.driver->WaitSeconds(61);
    look.Draw("11-idle-hint");
}

// Names the runs by language, ending in /en and /de instead of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Tutorial, Languages, ::testing::Values("en", "de"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
