/*
 * Checks the desktop drawing path from window size to pixels: fitting the 720x1280 canvas into a
 * window, turning SDL events into canvas positions, and drawing shapes, images and text. The
 * drawing tests open a real SdlApp with the software renderer, draw through SdlCanvas and SdlText,
 * then read the frame back and compare colours or whole pictures. Canvas coordinates stay in
 * 720x1280 units whatever the window size, so each drawing test sets the fit from the output size
 * before it draws.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <SDL_image.h>

#include "platform/desktop/CanvasFit.h"
#include "platform/desktop/SdlApp.h"
#include "platform/desktop/SdlCanvas.h"
#include "platform/desktop/SdlText.h"

using platform::AppEvent;
using platform::CanvasFit;

// The scale is the smaller of width/720 and height/1280, and the space left over is split evenly.
// For 1000x600 that is 600/1280 = 0.46875, so the canvas is 337.5 px wide and starts at (1000 -
// 337.5) / 2 = 331.25, which the half-pixel tolerance accepts as 331.
TEST(CanvasFit, EveryWindowShapeShowsTheWholePortraitCanvasCentred) {
    struct Case {
        int w, h;
        float scale, x, y;
    } cases[] = {
        {720, 1280, 1.0f, 0, 0},     {360, 640, 0.5f, 0, 0},    {1080, 1920, 1.5f, 0, 0},
        {1440, 1280, 1.0f, 360, 0},  {720, 2560, 1.0f, 0, 640}, {1000, 600, 0.46875f, 331, 0},
        {300, 500, 0.390625f, 9, 0},
    };
    for (const Case& c : cases) {
        const CanvasFit fit = platform::FitCanvas(c.w, c.h);
        EXPECT_NEAR(fit.scale, c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(fit.offsetX, c.x, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(fit.offsetY, c.y, 0.5f) << c.w << "x" << c.h;
        // The layout is the portrait one at every shape: nothing spreads to a wide window's
        // edges, and the canvas fits inside the window.
        EXPECT_EQ(fit.canvasWidth, 720);
        EXPECT_EQ(fit.canvasHeight, 1280);
        EXPECT_LE(fit.offsetX + 720 * fit.scale, float(c.w) + 0.5f);
        EXPECT_LE(fit.offsetY + 1280 * fit.scale, float(c.h) + 0.5f);
    }
}

TEST(SdlEvents, MouseKeysAndWindowBecomeAppEventsInCanvasUnits) {
    CanvasFit fit = platform::FitCanvas(1440, 1280);  // scale 1, 360 px bars on the sides
    SDL_Event e{};
    AppEvent out;
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 400;
    e.button.y = 100;
    ASSERT_TRUE(platform::TranslateEvent(e, fit, out));
    EXPECT_EQ(out.kind, AppEvent::Kind::PointerDown);
    // The left bar is taken off before scaling: (400 - 360) / 1 = 40. There is no bar at the top,
    // so y stays 100.
    EXPECT_FLOAT_EQ(out.x, 40);
    EXPECT_FLOAT_EQ(out.y, 100);
    e.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(platform::TranslateEvent(e, fit, out));

    // SDL_Event is a union, so it is cleared before another member is filled; otherwise bytes of
    // the mouse event would show through as key fields.
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_TRUE(platform::TranslateEvent(e, fit, out));
    EXPECT_EQ(out.kind, AppEvent::Kind::Escape);

    const std::pair<Uint8, AppEvent::Kind> windowCases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, AppEvent::Kind::FocusLost},
        {SDL_WINDOWEVENT_FOCUS_GAINED, AppEvent::Kind::FocusGained},
        {SDL_WINDOWEVENT_MINIMIZED, AppEvent::Kind::Minimised},
        {SDL_WINDOWEVENT_RESTORED, AppEvent::Kind::Restored},
        {SDL_WINDOWEVENT_CLOSE, AppEvent::Kind::Quit},
    };
    for (const auto& [sdl, kind] : windowCases) {
        e = SDL_Event{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = sdl;
        ASSERT_TRUE(platform::TranslateEvent(e, fit, out));
        EXPECT_EQ(out.kind, kind);
    }
}

TEST(SdlWindow, ProgramsTheGameStartsComposeKeysAsThePlayerSetThem) {
    // Opening the window reads no table of compose sequences (the game takes no typed text),
    // but the player's own setting, or its absence, is what a browser the game opens sees.
    for (const char* own : {"/home/player/.XCompose", static_cast<const char*>(nullptr)}) {
        // The cast gives both list elements the type const char*; a bare nullptr would keep the
        // loop from deducing one element type.
        if (own) {
            setenv("XCOMPOSEFILE", own, 1);
        } else {
            unsetenv("XCOMPOSEFILE");
        }
        platform::SdlApp::Options options;
        options.width = 200;
        options.height = 200;
        options.vsync = false;
        options.renderDriver = "software";
        std::string error;
        std::unique_ptr<platform::SdlApp> app = platform::SdlApp::Create(options, error);
        ASSERT_NE(app, nullptr) << error;
        // Read while the app is still open, since a program started now would inherit this very
        // environment.
        const char* after = std::getenv("XCOMPOSEFILE");
        if (own) {
            ASSERT_NE(after, nullptr);
            EXPECT_STREQ(after, own);
        } else {
            EXPECT_EQ(after, nullptr) << after;
        }
    }
    // The environment belongs to the whole process, so the variable is removed before other tests
    // run.
    unsetenv("XCOMPOSEFILE");
}

// Opens a new 360x640 window for each test, half the canvas size, so an output of that size gives
// a scale of 0.5. A failed Create is fatal in SetUp, and the test body is then skipped instead of
// using a null app.
class SdlDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SdlApp::Options options;
        options.width = 360;
        options.height = 640;
        options.vsync = false;
        options.renderDriver = "software";
        std::string error;
        app = platform::SdlApp::Create(options, error);
        ASSERT_NE(app, nullptr) << error;
    }
    // Sets w and h to the output size and returns the rows packed without padding, so pixel (x, y)
    // is at y * w + x. It reads the current render target, so call it after the drawing is done.
    std::vector<std::uint32_t> ReadPixels(int& w, int& h) {
        app->OutputSize(w, h);
        std::vector<std::uint32_t> pixels(size_t(w) * size_t(h));
        SDL_RenderReadPixels(app->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             w * 4);
        return pixels;
    }
    std::unique_ptr<platform::SdlApp> app;
};

TEST_F(SdlDrawing, ShapesImagesFillsAndTextReachThePixels) {
    platform::SdlCanvas canvas(app->Renderer());
    int w = 0, h = 0;
    app->OutputSize(w, h);
    canvas.SetFit(platform::FitCanvas(w, h));
    canvas.Clear({10, 10, 10, 255});
    canvas.FillRoundRect({20, 20, 300, 200}, 30, {220, 40, 40, 255});
    canvas.FillCircle(500, 200, 100, {40, 200, 60, 255});
    const SDL_FPoint tri[] = {{100, 400}, {300, 400}, {200, 600}};
    canvas.FillPolygon(tri, 3, {40, 60, 220, 255});
    engine::Image image(8, 8, engine::Rgba(250, 220, 0));
    canvas.DrawImageFilled(image, {400, 400, 200, 200}, platform::FillMethod::Radial360, 0.5f);
    canvas.DrawImage(image, {400, 700, 100, 100}, 45);
    // Both draws use the same image, one half filled and one rotated, and must share a single
    // cached texture.
    EXPECT_EQ(canvas.CachedTextures(), 1u);
    // Clipped away entirely: nothing of the magenta square may appear.
    canvas.PushClip({0, 1200, 10, 10});
    canvas.FillRect({100, 900, 200, 200}, {255, 0, 255, 255});
    canvas.PopClip();
    platform::SdlText text(app->Renderer());
    ASSERT_TRUE(text.Ok());
    const platform::RenderedText* hello =
        text.Render("Lapdogs 123", {40, true, {255, 255, 255, 255}, 0});
    ASSERT_NE(hello, nullptr);
    // Drawn after PopClip at a place outside the small clip, so the white count below also shows
    // that the clip was lifted.
    canvas.DrawTexture(hello->texture, {20, 1000, float(hello->width), float(hello->height)});

    // Optional: with the variable set, the picture is also saved for a person to look at. The
    // result is ignored, so a failed save does not fail the test.
    if (const char* dir = std::getenv("LAPDOGS_SHEET_DIR")) {
        std::string error;
        app->SaveScreenshot(std::string(dir) + "/canvas.png", error);
    }
    const auto pixels = ReadPixels(w, h);
    std::set<std::uint32_t> colours;
    int white = 0, magenta = 0;
    for (const std::uint32_t p : pixels) {
        // The mask drops alpha, the top byte on a little-endian machine, so only the colour is
        // compared.
        colours.insert(p & 0xffffff);
        white += (p & 0xffffff) == 0xffffff ? 1 : 0;
        magenta += (p & 0xffffff) == 0xff00ff ? 1 : 0;
    }
    // Red is the lowest byte: the rectangle's {220, 40, 40} is dc, 28, 28 in hex and reads as
    // 0x2828dc. Smoothed edges add blended colours, so the test asks only that each pure colour is
    // present.
    for (const std::uint32_t c : {0x2828dcu /*red in ABGR*/, 0x3cc828u, 0xdc3c28u, 0x00dcfau}) {
        EXPECT_TRUE(colours.count(c)) << std::hex << c;
    }
    EXPECT_GT(white, 50);
    EXPECT_EQ(magenta, 0);
}

TEST_F(SdlDrawing, SameTextTwiceIsRenderedOnceAndWrapsToWidth) {
    // The cache holds two entries, which makes eviction easy to reach.
    platform::SdlText text(app->Renderer(), nullptr, 2);
    ASSERT_TRUE(text.Ok());
    const platform::TextStyle style{24, false, {255, 255, 255, 255}, 0};
    const auto* first = text.Render("Coins", style);
    const auto* second = text.Render("Coins", style);
    EXPECT_EQ(first, second);
    EXPECT_EQ(text.RenderCount(), 1);
    text.Render("Diamonds", style);
    text.Render("Gifts", style);  // evicts "Coins", the least recently used
    EXPECT_EQ(text.CachedEntries(), 2u);
    text.Render("Coins", style);
    // Four renders: Coins, Diamonds, Gifts, and Coins again after its eviction. The second call at
    // the top was a cache hit and is not counted.
    EXPECT_EQ(text.RenderCount(), 4);

    // Just wide enough for the first three words, with one unit of slack, so "experience" has to
    // move to the next line.
    const float width = text.Measure("a merge earns", 24, false) + 1;
    const auto lines = text.Wrap("a merge earns experience\nfor the next level", 24, false, width);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "a merge earns");
    for (const auto& line : lines) {
        // A single word may be wider than the limit, as there is no space to break it at; a line
        // with a space must fit.
        EXPECT_TRUE(line.find(' ') == std::string::npos || text.Measure(line, 24, false) <= width)
            << line;
    }
    // Nothing is lost, and the text's own break starts a line.
    std::string joined;
    bool paragraphStartsLine = false;
    for (const auto& line : lines) {
        joined += (joined.empty() ? "" : " ") + line;
        paragraphStartsLine |= line.rfind("for", 0) == 0;
    }
    EXPECT_EQ(joined, "a merge earns experience for the next level");
    EXPECT_TRUE(paragraphStartsLine);
    // The last style field is the wrap width, where 0 means one line. The cache of two has room
    // for both results, so the first is still held when the heights are compared.
    const auto* wrapped =
        text.Render("a merge earns experience", {24, false, {255, 255, 255, 255}, width});
    const auto* single = text.Render("a merge earns experience", style);
    EXPECT_GT(wrapped->height, single->height);
}

TEST_F(SdlDrawing, ScreenshotHoldsExactlyTheFramesPixels) {
    // Shapes with soft edges, a gradient and text: a picture whose every row differs, so that
    // nothing of the PNG's filtering and compression can hide behind flat colour.
    platform::SdlCanvas canvas(app->Renderer());
    int w = 0, h = 0;
    app->OutputSize(w, h);
    canvas.SetFit(platform::FitCanvas(w, h));
    canvas.Clear({30, 120, 200, 255});
    engine::Image gradient(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The largest value is 63 * 4 = 252, so each channel fits in a byte without wrapping.
            gradient.pixels[size_t(y) * 64 + x] = engine::Rgba(x * 4, y * 4, (x ^ y) * 4);
        }
    }
    canvas.DrawImage(gradient, {0, 0, 720, 640}, 0);
    canvas.FillCircle(360, 900, 250, {240, 200, 40, 180});
    platform::SdlText text(app->Renderer());
    platform::TextStyle bold;
    bold.size = 48;
    bold.bold = true;
    const platform::RenderedText* label = text.Render("Lapdogs 1,234/s", bold);
    ASSERT_NE(label, nullptr);
    canvas.DrawTexture(label->texture, {40, 1100, float(label->width), float(label->height)});
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("lapdogs_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "shot.png").string();

    // Nothing is drawn between this read and the screenshot, so both must see the same frame.
    const std::vector<std::uint32_t> frame = ReadPixels(w, h);
    std::string error;
    ASSERT_TRUE(app->SaveScreenshot(path, error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader may pick another pixel layout for the file, so the picture is converted to the
    // layout ReadPixels uses before values are compared.
    SDL_Surface* read = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->w, w);
    ASSERT_EQ(read->h, h);
    int differing = 0;
    for (int y = 0; y < h; ++y) {
        // Rows of an SDL surface may be padded, so each row is found through the pitch, while the
        // frame copy is packed at w pixels a row.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const char*>(read->pixels) + size_t(y) * read->pitch);
        for (int x = 0; x < w; ++x) {
            differing += row[x] != frame[size_t(y) * w + x] ? 1 : 0;
        }
    }
    SDL_FreeSurface(read);
    EXPECT_EQ(differing, 0);

    // A folder that is not there is an error, not a crash or a silent success.
    EXPECT_FALSE(app->SaveScreenshot((dir / "missing" / "shot.png").string(), error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}
