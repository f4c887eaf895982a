// The More window, the promotion dialogs and the claim panel as the desktop draws them.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>

#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SdlImageCodec.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "promo/PromoWorld.h"
#include "services/MoreGame.h"
#include "support/OffscreenTarget.h"

namespace {

using testing_support::OffscreenTarget;

/// A 200 × 240 picture with a colour ramp, as PNG bytes.
std::string RampPng(int seed) {
    // RGBA32 means the byte order R, G, B, A on any machine, which the writes by byte index below
    // rely on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 240, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Rows are stepped by pitch, since SDL may pad them beyond 200 × 4 bytes.
            std::uint8_t* p = px + y * s->pitch + x * 4;
            // The seed shifts red and blue so that each picture differs. Sums past 255 wrap: with
            // seed 2, x = 199 gives 319, stored as 63.
            p[0] = std::uint8_t(x + seed * 60);
            p[1] = std::uint8_t(y);
            p[2] = std::uint8_t(160 - seed * 40);
            p[3] = 255;
        }
    }
    std::string bytes;
    // Written through a file: SDL_RWops into growing memory is not offered by SDL.
    const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                             "/lapdogs-ramp-" + std::to_string(::getpid()) + ".png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    // If the file cannot be opened, the result stays an empty string. The process id in its name
    // keeps test processes running side by side from overwriting each other's picture.
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
            // Only the n bytes read are added, since the last block is usually shorter than the
            // buffer.
            bytes.append(buffer, n);
        }
        std::fclose(f);
    }
    std::remove(path.c_str());
    return bytes;
}

// Draws the headless scene into an offscreen target with the real renderer, text shaper and image
// codec. A test changes the scene, calls Keep to draw it, then measures the kept pixels with
// Colours.
class PromoLook : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A failure here skips the test body but still runs TearDown, where resetting the empty
        // renderer does no harm.
        ASSERT_TRUE(screen.Open(error)) << error;
        engine::Time::Reset();
        platform::Services::Set<platform::IImageCodec>(std::make_unique<platform::SdlImageCodec>());
        // Stored before Start so that the scene starts at this level, which the tab checks depend
        // on.
        world.store->SetInt("GetMaxBuildLv", 9);
        world.Start(2);
        renderer = std::make_unique<platform::SdlRenderer>(screen.Renderer(), &shaper);
    }
    // The renderer borrows the target's SDL renderer and the shaper, so it has to go before them.
    void TearDown() override { renderer.reset(); }

    // Lets the scene settle for two frames, draws it, and stores the picture both in pixels and as
    // a PNG file. Colours sees only this last picture, so call Keep again after any change to the
    // scene.
    void Keep(const std::string& name) {
        world.driver->Frames(2);
        renderer->Draw(*world.scene);
        pixels = screen.ReadPixels();
        const std::string path = testing_support::LookPicturePath(world.folder.Path(), name);
        EXPECT_TRUE(testing_support::WritePng(pixels, OffscreenTarget::Width,
                                              OffscreenTarget::Height, path))
            << path;
    }
    // Counts the distinct colours inside the object's screen rectangle. That includes whatever is
    // drawn over or behind the object, so it shows that something is drawn there, not what. A
    // missing object fails the test and gives 0.
    int Colours(const std::string& path) {
        engine::GameObject* object = world.scene->Find(path);
        EXPECT_NE(object, nullptr) << path;
        if (!object) {
            return 0;
        }
        const engine::Rect r = object->transform().rectTransform()->ScreenRect();
        return testing_support::DistinctColours(pixels, OffscreenTarget::Width,
                                                OffscreenTarget::Height, r);
    }
    // Answers whatever waits, including requests queued by earlier answers, until none is left. It
    // does not look at URLs, so the promotion request must be answered before this.
    void AnswerDownloads() {
        int seed = 0;
        while (!world.http->requests.empty()) {
            platform::HttpResponse r;
            r.ok = true;
            r.body = RampPng(seed++);
            world.http->Answer(r);
        }
    }

    testing_support::PromoWorld world;
    platform::FribidiTextShaper shaper;
    OffscreenTarget screen;
    std::unique_ptr<platform::SdlRenderer> renderer;
    std::vector<std::uint32_t> pixels;
};

TEST_F(PromoLook, TheMoreWindowShowsThePromotedGamesWithTheirPictures) {
    world.AnswerPromotion(R"({"locked":"1","ads":[
        {"image":"http://p/0.png","ads_url":"http://s/0","aid":"0"},
        {"image":"http://p/1.png","ads_url":"http://s/1","aid":"1"},
        {"image":"http://p/2.png","ads_url":"http://s/2","aid":"2"}]})");
    world.driver->TapButton("Canvas/MoreBtn");
    ASSERT_TRUE(world.Shown("Canvas/MoreLayer"));
    AnswerDownloads();
    Keep("MoreLayerGames");
    for (int i = 0; i < 3; ++i) {
        // A flat placeholder would give very few colours, while the ramp changes with every column
        // and row and stays far above 20 even when scaled.
        EXPECT_GT(Colours("Canvas/MoreLayer/Panel/Page2/Game" + std::to_string(i) + "/Picture"),
                  20);
    }
    // Three games were sent, so the fourth place stays hidden, and so does the note for an empty
    // list.
    EXPECT_FALSE(world.Shown("Canvas/MoreLayer/Panel/Page2/Game3"));
    EXPECT_FALSE(world.Shown("Canvas/MoreLayer/Panel/Page2/Empty"));
    // Level 9: the tasks are open, the news (level 10) tell when they open.
    world.driver->TapButton("Canvas/MoreLayer/Panel/Tab0");
    EXPECT_TRUE(world.Shown("Canvas/MoreLayer/Panel/Page0"));
    world.driver->TapButton("Canvas/MoreLayer/Panel/Tab1");
    EXPECT_FALSE(world.Shown("Canvas/MoreLayer/Panel/Page1"));
    EXPECT_TRUE(world.Shown("Canvas/MoreLayer/Panel/Tab1/Lock"));
    Keep("MoreLayerTasks");
    world.driver->TapButton("Canvas/MoreLayer/Panel/Close");
    EXPECT_FALSE(world.Shown("Canvas/MoreLayer"));
}

TEST_F(PromoLook, WithoutPromotedGamesTheGamesPageSaysSoInsteadOfStayingBlank) {
    world.AnswerPromotion(R"({"locked":"1","ads":[]})");
    world.driver->TapButton("Canvas/MoreBtn");
    ASSERT_TRUE(world.Shown("Canvas/MoreLayer/Panel/Page2"));
    Keep("MoreLayerNoGames");
    EXPECT_FALSE(world.Shown("Canvas/MoreLayer/Panel/Page2/Game0"));
    ASSERT_TRUE(world.Shown("Canvas/MoreLayer/Panel/Page2/Empty"));
    // Smoothed glyph edges add shades between text and background, so drawn text gives more than a
    // few colours.
    EXPECT_GT(Colours("Canvas/MoreLayer/Panel/Page2/Empty"), 3);
}

TEST_F(PromoLook, TheUpdateAndLockDialogs) {
    world.AnswerPromotion(R"({"locked":"1","game_version":"1.3"})");
    Keep("UpdateDialog");
    EXPECT_GT(Colours("Canvas/MoreGameDialog/Panel/OkBtn"), 3);
    EXPECT_GT(Colours("Canvas/MoreGameDialog/Panel/CloseBtn"), 3);
    world.driver->TapButton("Canvas/MoreGameDialog/Panel/CloseBtn");
    EXPECT_FALSE(world.Shown("Canvas/MoreGameDialog"));
    // AnswerPromotion would throw here, because the only promotion request was already answered
    // above. The reply is handed to MoreGame directly to open the same dialog again as a lock.
    world.Find<MoreGame>().OnReply(R"({"locked":"0"})");
    Keep("LockDialog");
    EXPECT_TRUE(world.Shown("Canvas/MoreGameDialog"));
    EXPECT_GT(Colours("Canvas/MoreGameDialog/Panel/InfoLocked"), 2);
}

}  // namespace
