/*
 * Draws a new player's main scene into offscreen windows and checks the result through HUD
 * rectangles, drawn text sizes and raw pixels. Look sets the language and the stored boost times,
 * starts the scene and only then creates the renderer. A test must call Draw before it reads
 * pixels, and again after the scene changes, because Pixel reads the last captured picture. The
 * tests cover the fit of the portrait canvas in four window shapes, the notices, boost labels and
 * quit question in two languages, and the shade that an open window casts over the margins.
 */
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
#include "scene/build/QuitBuilder.h"
#include "support/MainSceneWorld.h"
#include "support/OffscreenTarget.h"
#include "ui/CanvasManager.h"

using testing_support::MainSceneWorld;

namespace {

/// The main scene of a new player drawn into a window of some shape, in some language.
class Look {
public:
    Look(int width, int height, const char* language) : screen(width, height) {
        std::string error;
        opened = screen.Open(error);
        // ASSERT macros need a function returning void, so a constructor cannot use them. The
        // result is kept in opened, and each test asserts it before drawing.
        EXPECT_TRUE(opened) << error;
        // Time is static state shared by all tests of the process, so it is reset before the scene
        // is built.
        engine::Time::Reset();
        ConfigFileMgr::SetDeviceLanguage(language);
        // Both boosts run, so that the whole income line is drawn.
        world.store->SetFloat("BuffIncomeTime", 600);
        world.store->SetFloat("SpeedBuffTime", 600);
        // Starting builds the scene and runs the start-up, so the language and the stored boost
        // times must be in place by now.
        world.Start();
        world.driver->Frames(30);
        // The renderer borrows both the SDL renderer of the screen and the shaper, so the screen
        // must be open here.
        renderer = std::make_unique<platform::SdlRenderer>(screen.Renderer(), &shaper);
    }

    // Renders the scene and keeps a copy of the picture in pixels for Pixel to read. The name
    // matters only when LAPDOGS_LOOK_DIR is set; otherwise no file is written.
    void Draw(const std::string& name) {
        renderer->Draw(*world.scene);
        pixels = screen.ReadPixels();
        if (const char* dir = std::getenv("LAPDOGS_LOOK_DIR")) {
            // The surface wraps the memory of pixels without copying it, so the vector must not
            // change until the surface is freed. Freeing the surface leaves the vector intact.
            SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), screen.width, screen.height, 32,
                                                   screen.width * 4, SDL_PIXELFORMAT_RGBA32);
            IMG_SavePNG(surface, (std::string(dir) + "/" + name + ".png").c_str());
            SDL_FreeSurface(surface);
        }
    }
    // Pixels lie row by row: in a 720 wide window, (3, 2) is index 2 * 720 + 3 = 1443. Draw must
    // have run, and the point must lie inside the window, as nothing is checked here.
    std::uint32_t Pixel(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(screen.width) + std::size_t(x)];
    }
    // A missing object is recorded as a failure and yields an empty rectangle, so the test goes on
    // to its other checks instead of dereferencing null.
    engine::Rect RectOf(const char* path) const {
        engine::GameObject* object = world.scene->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->transform().rectTransform()->ScreenRect() : engine::Rect{};
    }

    // Members are destroyed in reverse order: the renderer goes before the screen and the shaper
    // it borrows, and the world with its scene goes last. Keep this order when adding members.
    MainSceneWorld world;
    platform::FribidiTextShaper shaper;
    testing_support::OffscreenTarget screen;
    bool opened = false;
    std::unique_ptr<platform::SdlRenderer> renderer;
    std::vector<std::uint32_t> pixels;
};

struct WindowShape {
    const char* name;
    int width, height;
};

// With the whole canvas fitted, 720 x 1280 and 1080 x 1920 leave no margins (scales 1 and 1.5).
// The 1000 x 600 window has scale 600 / 1280 = 0.469 and side margins of about 331 pixels; 300 x
// 500 has scale 0.391 and margins of about 9.
const WindowShape Shapes[] = {
    {"Reference", 720, 1280},
    {"Tall", 1080, 1920},
    {"Wide", 1000, 600},
    {"Small", 300, 500},
};

class WindowShapes : public ::testing::TestWithParam<WindowShape> {};

TEST_P(WindowShapes, ShowTheWholePortraitGameCentredWithTheParkInTheMargins) {
    const WindowShape& shape = GetParam();
    Look look(shape.width, shape.height, "en");
    ASSERT_TRUE(look.opened);
    look.Draw(std::string("Window") + shape.name);
    // The layout is the portrait one whatever the window's shape: the HUD keeps its places.
    EXPECT_EQ(engine::Screen::width, 720);
    EXPECT_EQ(engine::Screen::height, 1280);
    const engine::Rect income = look.RectOf("Canvas/BuffIncomeIcon");
    const engine::Rect speed = look.RectOf("Canvas/BuffSpeedIcon");
    const engine::Rect perSecond = look.RectOf("Canvas/IncomePanel");
    // The two icons mirror each other: 16 units from the left edge, and 720 - 16 = 704 for the
    // right end of the other. The income panel must fit between them without overlap.
    EXPECT_NEAR(income.x, 16, 0.5f);
    EXPECT_NEAR(speed.x + speed.width, 704, 0.5f);
    EXPECT_LE(income.x + income.width, perSecond.x);
    EXPECT_LE(perSecond.x + perSecond.width, speed.x);

    // The game is centred, and what lies beside it is lawn, not a bare colour.
    const platform::CanvasFit& fit = look.renderer->Fit();
    // Two equal margins plus the scaled canvas must fill the window on each axis. For 1000 x 600
    // that is 2 * 331.25 + 720 * 0.46875 = 1000.
    EXPECT_NEAR(fit.offsetX * 2 + 720 * fit.scale, float(shape.width), 1.5f);
    EXPECT_NEAR(fit.offsetY * 2 + 1280 * fit.scale, float(shape.height), 1.5f);
    // Margins under 20 pixels give too few samples to judge, so the small window skips this part.
    // Only the left margin is sampled, on a grid of 7 pixels.
    if (fit.offsetX >= 20) {
        int green = 0, samples = 0;
        for (int y = 0; y < shape.height; y += 7) {
            for (int x = 0; x < int(fit.offsetX); x += 7) {
                const std::uint32_t p = look.Pixel(x, y);
                // The low byte is red, then green, then blue. A sample counts as lawn when green
                // leads both others by more than 20, which a grey or black bar cannot do.
                const int r = int(p & 0xFF), g = int((p >> 8) & 0xFF), b = int((p >> 16) & 0xFF);
                green += g > r + 20 && g > b + 20 ? 1 : 0;
                ++samples;
            }
        }
        // More than 80 % must be green, which leaves room for other things drawn in the park. At
        // 1000 x 600 the grid has 86 * 48 = 4128 samples, so at least 3303 must pass.
        EXPECT_GT(green, samples * 8 / 10) << green << " of " << samples;
    }
}

// The name becomes the suffix of the test's name, so names must be unique within the table and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapes, ::testing::ValuesIn(Shapes),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoticeCase {
    const char* name;
    const char* language;
};

class Notices : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(Notices, EveryWarningIsReadableAtTheGamesTextSize) {
    Look look(720, 1280, GetParam().language);
    ASSERT_TRUE(look.opened);
    auto& hud = look.world.Find<CanvasManager>();
    // The same card and label serve every key, so one pointer is enough for the whole loop.
    engine::Label* text = hud.Warning->GetChild(0)->GetComponent<engine::Label>();
    for (const char* key : {"WarningNoMoreBlock", "NoMoreCoin", "NoMoreDiamond", "NetWordBroken",
                            "SpeedTimeLimit", "NoProfit"}) {
        hud.ShowWarning(key);
        // A frame runs between the new text and the drawing, and the size is read only after this
        // key has been drawn.
        look.world.driver->Frames(1);
        look.Draw(std::string("Notice") + GetParam().name + key);
        EXPECT_GE(look.renderer->DrawnTextSize(*text), 26) << key;
        // A solid card: a shop row under it does not show through.
        EXPECT_GE(hud.Warning->GetComponent<engine::UiImage>()->color().a, 0.95f) << key;
    }
}

TEST_P(Notices, BothBoostLabelsAreDrawnAtOneSize) {
    Look look(720, 1280, GetParam().language);
    ASSERT_TRUE(look.opened);
    auto& hud = look.world.Find<CanvasManager>();
    look.Draw(std::string("Boosts") + GetParam().name);
    ASSERT_TRUE(hud.buffSpeedIcon->activeSelf());
    const float income = look.renderer->DrawnTextSize(*hud.buffIncomeText);
    // Look stored 600 for both boosts, which is why both labels are there to compare. Shrinking
    // just one of them to fit a longer word would fail the equality.
    const float speed = look.renderer->DrawnTextSize(*hud.buffSpeedText);
    EXPECT_FLOAT_EQ(income, speed);
    EXPECT_GE(income, 22);
}

TEST_P(Notices, TheQuitQuestionIsAWindowOfTheGame) {
    Look look(720, 1280, GetParam().language);
    ASSERT_TRUE(look.opened);
    ASSERT_TRUE(scene_parts::OpenQuitDialog(*look.world.scene));
    look.world.driver->Frames(2);
    look.Draw(std::string("Quit") + GetParam().name);
    const engine::Rect panel = look.RectOf("Canvas/QuitView/Panel");
    EXPECT_GE(panel.x, 0);
    EXPECT_LE(panel.x + panel.width, 720);
    for (const char* path :
         {"Canvas/QuitView/Panel/Title", "Canvas/QuitView/Panel/Text",
          "Canvas/QuitView/Panel/CloseBtn/Label", "Canvas/QuitView/Panel/QuitBtn/Label"}) {
        engine::GameObject* label = look.world.scene->Find(path);
        // The next line dereferences the label, so a missing one has to end the test here.
        ASSERT_NE(label, nullptr) << path;
        EXPECT_GE(look.renderer->DrawnTextSize(*label->GetComponent<engine::Label>()), 24) << path;
    }
}

TEST(LandscapeWindow, AnOpenWindowDimsTheLawnBesideTheGameToo) {
    Look look(1280, 720, "en");
    ASSERT_TRUE(look.opened);
    const platform::CanvasFit& fit = look.renderer->Fit();
    // Mean of red + green + blue over the left margin in the last drawn picture, so 0 is black and
    // 765 is white. It stays 4 pixels off the margin's sides: at 1280 x 720 the margin is 437.5
    // wide, and x runs from 4 to below 433.
    auto brightness = [&] {
        long sum = 0;
        int samples = 0;
        for (int y = 10; y < 710; y += 13) {
            for (int x = 4; x < int(look.renderer->Fit().offsetX) - 4; x += 11) {
                const std::uint32_t p = look.Pixel(x, y);
                sum += int(p & 0xFF) + int((p >> 8) & 0xFF) + int((p >> 16) & 0xFF);
                ++samples;
            }
        }
        // Without a margin there are no samples, and 0 avoids a division by zero.
        return samples ? double(sum) / samples : 0.0;
    };
    look.Draw("LandscapeNoWindow");
    // Guards the comparison below: with no margin both means would be 0 and would agree without
    // proving anything.
    ASSERT_GE(fit.offsetX, 100);
    // Measured before the question opens, as the reference. A mean of 300 here must fall to 135,
    // give or take 18, once the shade lies over it.
    const double open = brightness();
    ASSERT_TRUE(scene_parts::OpenQuitDialog(*look.world.scene));
    look.world.driver->Frames(2);
    look.Draw("LandscapeQuitWindow");
    // The window's shade (black at 55 %) lies over the lawn beside the game as over the game.
    EXPECT_NEAR(brightness(), open * 0.45, open * 0.06);
}

const NoticeCase NoticeCases[] = {{"English", "en"}, {"German", "de"}};
INSTANTIATE_TEST_SUITE_P(Languages, Notices, ::testing::ValuesIn(NoticeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
