/*
 * Draws the demo scene into an offscreen target and judges the pixels read back from it. Most
 * tests draw once, change one thing, draw again and compare the two pictures inside or outside the
 * rectangle of the changed object. This works because the scene moves only when Step is called, so
 * two draws without a step between them differ by the change alone. One test starts the game's
 * binary instead and examines the PNG it writes.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "desktop/DemoScene.h"
#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SdlApp.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"
#include "support/OffscreenTarget.h"

namespace {

using engine::Rect;

/// The demo scene drawn with the software renderer into a 720 × 1280 target.
class DemoDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // The shaper is registered before the scene is built, so it is there for anything that
        // asks for it from then on.
        platform::Services::Set<platform::ITextShaper>(
            std::make_unique<platform::FribidiTextShaper>());
        std::string error;
        ASSERT_TRUE(screen.Open(error)) << error;
        app = screen.app.get();
        engine::Time::Reset();
        scene = std::make_unique<engine::Scene>();
        scene::BuildDemoScene(*scene);
        // Twenty steps of 1/60 s let a third of a second of game time pass before the first
        // picture.
        for (int i = 0; i < 20; ++i) {
            scene->Step(1 / 60.0f);
        }
        renderer = std::make_unique<platform::SdlRenderer>(app->Renderer(), &shaper);
    }
    void TearDown() override {
        // The renderer draws through the SDL renderer of `screen`, so it goes first, while the
        // target is still open. The target itself is a member and closes after this method.
        renderer.reset();
        scene.reset();
        platform::Services::Reset();
    }

    std::vector<std::uint32_t> Draw() {
        renderer->Draw(*scene);
        return screen.ReadPixels();
    }
    Rect RectOf(const char* path) {
        engine::GameObject* object = scene->Find(path);
        // A missing object is reported here, but the method goes on with an empty rectangle, since
        // ASSERT_NE cannot be used in a function that returns a value.
        EXPECT_NE(object, nullptr) << path;
        return object ? object->transform().rectTransform()->ScreenRect() : Rect{};
    }
    static int Changed(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                       const Rect& area, bool inside) {
        int changed = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                // A pixel belongs to the area when its centre does: a rectangle from 10 to 20
                // takes the pixels 10 to 19. `inside` selects which side of the border is counted.
                const bool in = area.Contains({float(x) + 0.5f, float(y) + 0.5f});
                if (in == inside && a[size_t(y) * Width + x] != b[size_t(y) * Width + x]) {
                    ++changed;
                }
            }
        }
        return changed;
    }
    // Averages red plus green plus blue, so the result lies between 0 and 765, and an empty area
    // gives 0. The area must lie within the target, because the indices are not checked.
    static double MeanBrightness(const std::vector<std::uint32_t>& pixels, const Rect& area) {
        double sum = 0;
        int count = 0;
        for (int y = int(area.y); y < int(area.y + area.height); ++y) {
            for (int x = int(area.x); x < int(area.x + area.width); ++x) {
                const std::uint32_t p = pixels[size_t(y) * Width + x];
                sum += double(p & 0xFF) + double((p >> 8) & 0xFF) + double((p >> 16) & 0xFF);
                ++count;
            }
        }
        return count ? sum / count : 0;
    }

    static constexpr int Width = testing_support::OffscreenTarget::Width;
    static constexpr int Height = testing_support::OffscreenTarget::Height;
    // The renderer keeps working with this shaper's address, so the shaper has to outlive it.
    platform::FribidiTextShaper shaper;
    testing_support::OffscreenTarget screen;
    platform::SdlApp* app = nullptr;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<platform::SdlRenderer> renderer;
};

}  // namespace

TEST_F(DemoDrawing, DrawsTheWorldAndTheUiInManyColoursWithText) {
    const auto before = Draw();
    // Dropping the low four bits of each channel makes near shades such as 0x12 and 0x1F one
    // colour, so soft edges and slight gradients add little to the count.
    std::set<std::uint32_t> colours;
    for (std::uint32_t p : before) {
        colours.insert(p & 0x00F0F0F0);  // 16 levels a channel
    }
    EXPECT_GT(colours.size(), 200u);
    const auto& stats = renderer->LastStats();
    EXPECT_GT(stats.sprites, 40);  // blocks, dogs, track, markers
    EXPECT_EQ(stats.trails, 4);
    EXPECT_EQ(stats.particles, 1);
    EXPECT_GT(stats.uiItems, 100);

    // Without its text, the title's rectangle loses the title's ink and nothing else changes.
    engine::GameObject* title = scene->Find("WindowCanvas/ShopWindow/Title");
    ASSERT_NE(title, nullptr);
    title->GetComponent<engine::Label>()->SetText("");
    const auto after = Draw();
    const Rect titleRect = RectOf("WindowCanvas/ShopWindow/Title");
    EXPECT_GT(Changed(before, after, titleRect, true), 300);
    EXPECT_EQ(Changed(before, after, titleRect, false), 0);
}

TEST_F(DemoDrawing, ScrollListDrawsOnlyInsideItsViewport) {
    const auto before = Draw();
    auto* view =
        scene->Find("WindowCanvas/ShopWindow/UnitList")->GetComponent<engine::ScrollView>();
    // The shift moves rows across the edges of the list, where anything not clipped would change
    // pixels outside the viewport.
    view->SetScrollOffset(view->ScrollOffset() + 130);
    const auto after = Draw();
    const Rect viewport = RectOf("WindowCanvas/ShopWindow/UnitList");
    EXPECT_GT(Changed(before, after, viewport, true), 5000);
    EXPECT_EQ(Changed(before, after, viewport, false), 0);
}

TEST_F(DemoDrawing, DisabledAndPressedButtonsLookDarkerThanIdleOnes) {
    const char* path = "WindowCanvas/ShopWindow/FreeBtn";
    auto* button = scene->Find(path)->GetComponent<engine::Button>();
    const Rect rect = RectOf(path);
    // The demo scene starts with this button disabled, so the first picture needs no change. The
    // same button then serves for all three looks, which keeps its size and background equal.
    ASSERT_FALSE(button->interactable);
    const double disabled = MeanBrightness(Draw(), rect);
    button->interactable = true;
    const double idle = MeanBrightness(Draw(), rect);
    // No release follows, so the button is still held down when the picture is taken.
    button->OnPointerDown();
    ASSERT_TRUE(button->pressed());
    const double pressed = MeanBrightness(Draw(), rect);
    // With an idle mean of 400, the disabled look must stay below 320 and the pressed one below
    // 360. The last check keeps the two dark looks distinct.
    EXPECT_LT(disabled, idle * 0.8);
    EXPECT_LT(pressed, idle * 0.9);
    EXPECT_NE(disabled, pressed);
}

TEST_F(DemoDrawing, UnshapedArabicLabelIsShapedLikeAShapedOne) {
    engine::GameObject* line = scene->Find("WindowCanvas/ShopWindow/Arabic");
    ASSERT_NE(line, nullptr);
    auto* label = line->GetComponent<engine::Label>();
    const std::string raw = "مرحبا بالعالم";
    // The first picture gets text that was shaped beforehand, the second the raw letters, which
    // leaves the shaping to the drawing code. Not one pixel may differ.
    label->SetText(shaper.Fix(raw, 0));
    const auto shaped = Draw();
    label->SetText(raw);
    const auto unshaped = Draw();
    EXPECT_EQ(Changed(shaped, unshaped, RectOf("WindowCanvas/ShopWindow/Arabic"), true), 0);
    // Equal pictures would also come from a label that draws nothing, so a different text has to
    // change the pixels.
    label->SetText("abc");
    EXPECT_GT(Changed(shaped, Draw(), RectOf("WindowCanvas/ShopWindow/Arabic"), true), 100);
}

TEST_F(DemoDrawing, CentredWrappedLinesSitInTheMiddle) {
    platform::SdlText& text = renderer->text();
    // The second line is much shorter than the first: centred, its ink starts further right.
    auto firstInkColumn = [&](platform::TextAlign align) {
        // Renders the two lines, copies them to the top left corner of a black target and returns
        // the leftmost column with ink in the second line, together with the width of the text.
        platform::TextStyle style;
        style.size = 30;
        style.align = align;
        const platform::RenderedText* rendered =
            text.Render("a long first line of text\nshort", style);
        EXPECT_NE(rendered, nullptr);
        SDL_SetRenderDrawColor(app->Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(app->Renderer());
        const SDL_Rect dst{0, 0, rendered->width, rendered->height};
        SDL_RenderCopy(app->Renderer(), rendered->texture, nullptr, &dst);
        std::vector<std::uint32_t> pixels(size_t(Width) * Height);
        SDL_RenderReadPixels(app->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             Width * 4);
        // Starts past the last column, so a line without ink gives 720 and not a column that looks
        // valid.
        int first = Width;
        // Starts a little below the middle to keep clear of the first line: a text 80 pixels high
        // is searched from row 44 to 79.
        for (int y = rendered->height / 2 + 4; y < rendered->height; ++y) {
            for (int x = 0; x < rendered->width; ++x) {
                // Only bright pixels count, so the faint edge of a letter does not move the
                // result.
                if ((pixels[size_t(y) * Width + x] & 0xFF) > 128) {
                    first = std::min(first, x);
                }
            }
        }
        return std::make_pair(first, rendered->width);
    };
    const auto [left, width] = firstInkColumn(platform::TextAlign::Left);
    const auto [centre, sameWidth] = firstInkColumn(platform::TextAlign::Center);
    const auto [right, alsoWidth] = firstInkColumn(platform::TextAlign::Right);
    EXPECT_LT(left, 5);
    // For a text 400 pixels wide, the centred line must begin after column 100 and the
    // right-aligned one more than 50 columns further on.
    EXPECT_GT(centre, width / 4);
    EXPECT_GT(right, centre + width / 8);
}

TEST(Screenshot, CommandLineWritesAPngOfTheDemoScene) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("lapdogs_shot_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string png = (dir / "demo.png").string();
    // The two driver variables apply to the started program alone and let it run without a display
    // or a sound device.
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                                LAPDOGS_BINARY + " --tutorial-done --data-dir '" +
                                (dir / "data").string() + "' --screenshot '" + png + "' --frames 5";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The conversion makes a copy with a known layout of four bytes a pixel, which the loop below
    // relies on, so the loaded picture can be freed right after.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 720);
    EXPECT_EQ(picture->h, 1280);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture->h; y += 2) {
        // Rows are found by the pitch, since a row in memory may be longer than its pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const Uint8*>(picture->pixels) + size_t(y) * size_t(picture->pitch));
        for (int x = 0; x < picture->w; x += 2) {
            colours.insert(row[x] & 0x00F0F0F0);
        }
    }
    SDL_FreeSurface(picture);
    EXPECT_GT(colours.size(), 200u);
    std::filesystem::remove_all(dir);
}

TEST_F(DemoDrawing, TheStillLayerLeavesThePictureAsDrawnWhole) {
    // The same frames drawn whole by a second renderer: frame by frame, the pictures match,
    // while the first one takes what stands still from its layer.
    platform::SdlRenderer whole(app->Renderer(), &shaper);
    // Both renderers share one target, so each picture must be read back before the other renderer
    // draws over it.
    whole.SetStillLayer(false);
    engine::GameObject* title = scene->Find("WindowCanvas/ShopWindow/Title");
    ASSERT_NE(title, nullptr);
    int fromLayer = 0;
    for (int frame = 0; frame < 90; ++frame) {
        scene->Step(1 / 60.0f);
        // The change comes late, when earlier frames have had time to fill the layer, and the
        // frames up to 89 show whether the new title appears and stays.
        if (frame == 70) {
            // Something in the layer changes.
            title->GetComponent<engine::Label>()->SetText("Changed");
        }
        const auto layered = Draw();
        // The highest count of any frame is kept, because a single frame may take little or
        // nothing from the layer. Without this check the test would also pass if the layer were
        // never used.
        fromLayer = std::max(fromLayer, renderer->LastStats().fromStillLayer);
        whole.Draw(*scene);
        ASSERT_EQ(layered, screen.ReadPixels()) << "frame " << frame;
        EXPECT_EQ(whole.LastStats().fromStillLayer, 0);
    }
    EXPECT_GT(fromLayer, 100) << "most of the demo scene stands still";
}
