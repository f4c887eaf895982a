#include "platform/desktop/SdlApp.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/SdlPngWriter.h"

namespace platform {

namespace {

/// Whether the machine has a graphics device to draw with. Without one, OpenGL is Mesa's
/// llvmpipe, an emulated GPU that takes a tenth of a second and a hundred megabytes to start
/// (threads, compiled shaders) where SDL's own software drawing starts at once.
bool HasGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/nvidiactl", error);
#else
    return true;
#endif
}

#if defined(__linux__) && !defined(__ANDROID__)
/// While it lives, the X input method that SDL opens with the display reads an empty table of
/// compose sequences instead of the locale's (thousands of lines, a tenth of the window's
/// start): the game takes no typed text, so nothing composes. The player's own setting comes
/// back when it ends, so that programs the game starts (a browser) compose as before. Changing
/// the environment is only safe while no other thread of the program runs, so the window is
/// opened before any.
class EmptyComposeTable {
public:
    EmptyComposeTable() {
        if (const char* own = std::getenv(Variable)) {
            own_ = own;
        }
        setenv(Variable, "/dev/null", 1);
    }
    ~EmptyComposeTable() {
        if (own_) {
            setenv(Variable, own_->c_str(), 1);
        } else {
            unsetenv(Variable);
        }
    }
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

private:
    static constexpr const char* Variable = "XCOMPOSEFILE";
    std::optional<std::string> own_;
};
#endif

}  // namespace

// The output is reset first, so fields that an event kind does not fill read as zero, and it is
// overwritten even when the result is false.
bool TranslateEvent(const SDL_Event& event, const CanvasFit& fit, AppEvent& out) {
    out = AppEvent{};
    switch (event.type) {
        case SDL_QUIT:
            out.kind = AppEvent::Kind::Quit;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            out.kind = event.type == SDL_MOUSEBUTTONDOWN ? AppEvent::Kind::PointerDown
                                                         : AppEvent::Kind::PointerUp;
            WindowToCanvas(fit, float(event.button.x), float(event.button.y), out.x, out.y);
            return true;
        case SDL_MOUSEMOTION:
            out.kind = AppEvent::Kind::PointerMove;
            WindowToCanvas(fit, float(event.motion.x), float(event.motion.y), out.x, out.y);
            return true;
        case SDL_MOUSEWHEEL: {
            out.kind = AppEvent::Kind::Wheel;
            // The precise value keeps the fractions of smooth scrolling, and the whole steps serve
            // when it is zero. A flipped wheel reports the opposite sign, so -1 becomes 1 and the
            // direction means the same on every setup.
            const float steps =
                event.wheel.preciseY != 0 ? event.wheel.preciseY : float(event.wheel.y);
            out.wheel = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps;
            return true;
        }
        case SDL_KEYDOWN:
            // Key repeats are skipped; otherwise holding Escape would close one window after
            // another and go on to the quit question.
            if (event.key.keysym.sym == SDLK_ESCAPE && event.key.repeat == 0) {
                out.kind = AppEvent::Kind::Escape;
                return true;
            }
            return false;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.kind = AppEvent::Kind::FocusLost;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.kind = AppEvent::Kind::FocusGained;
                    return true;
                case SDL_WINDOWEVENT_MINIMIZED:
                    out.kind = AppEvent::Kind::Minimised;
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                    out.kind = AppEvent::Kind::Restored;
                    return true;
                case SDL_WINDOWEVENT_CLOSE:
                    out.kind = AppEvent::Kind::Quit;
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

std::unique_ptr<SdlApp> SdlApp::Create(const Options& options, std::string& error) {
#ifndef __EMSCRIPTEN__
    // (A page always has its canvas: the browser build keeps SDL's own choice.)
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!std::getenv("SDL_VIDEODRIVER") && (!display || !*display) && (!wayland || !*wayland)) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
#endif
    if (!options.renderDriver.empty()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.renderDriver.c_str());
    }
    {
#if defined(__linux__) && !defined(__ANDROID__)
        const EmptyComposeTable noComposing;
#endif
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("SDL video: ") + SDL_GetError();
            return nullptr;
        }
    }
    const char* video = SDL_GetCurrentVideoDriver();
    const bool offscreen = video && std::string_view(video) == "offscreen";
#ifdef __EMSCRIPTEN__
    const bool software = offscreen;  // the page's WebGL is its graphics device
#else
    const bool software = offscreen || !HasGraphicsDevice();
#endif
    if (software) {
        // Without a display or a GPU, SDL's own software drawing into plain memory starts in a
        // fraction of the time and memory that an emulated GPU takes, and draws the same
        // picture. A driver the caller or the player asked for stands.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (options.renderDriver.empty() && !std::getenv("SDL_RENDER_DRIVER")) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        }
    }
    std::unique_ptr<SdlApp> app(new SdlApp());
    app->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!app->window_) {
        error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    const Uint32 flags =
        SDL_RENDERER_TARGETTEXTURE | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    app->renderer_ = SDL_CreateRenderer(app->window_, -1, flags | SDL_RENDERER_ACCELERATED);
    if (!app->renderer_) {
        app->renderer_ = SDL_CreateRenderer(app->window_, -1, flags | SDL_RENDERER_SOFTWARE);
    }
    if (!app->renderer_) {
        error = std::string("SDL renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(app->renderer_, SDL_BLENDMODE_BLEND);
    app->lastCounter_ = SDL_GetPerformanceCounter();
    return app;
}

// The renderer draws into the window, so it goes first. Both may be null when Create gave up
// halfway.
SdlApp::~SdlApp() {
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlApp::OutputSize(int& width, int& height) const {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
}

CanvasFit SdlApp::Fit() const {
    // Mouse events come in window points; on a high-density screen the output has more pixels,
    // so the fit for events is computed in window points.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return FitCanvas(w, h);
}

void SdlApp::PollEvents(std::vector<AppEvent>& out) {
    out.clear();
    // One fit serves the whole batch, so all its pointer positions share the same canvas mapping
    // even if a resize is among the events.
    const CanvasFit fit = Fit();
    SDL_Event event;
    AppEvent translated;
    while (SDL_PollEvent(&event)) {
        if (TranslateEvent(event, fit, translated)) {
            out.push_back(translated);
        }
    }
}

float SdlApp::EndFrame() {
    SDL_RenderPresent(renderer_);
    const double frequency = double(SDL_GetPerformanceFrequency());
    std::uint64_t now = SDL_GetPerformanceCounter();
    double seconds = double(now - lastCounter_) / frequency;
    // Whatever the renderer says of its vsync, a frame is at least a 60th of a second long:
    // SDL's software renderer reports vsync and presents at once, and a hidden or covered window
    // may not wait for the display either. With a display that waited, nothing is left to wait.
    const double target = 1.0 / 60.0;
    if (seconds < target) {
        SDL_Delay(Uint32((target - seconds) * 1000.0));
        now = SDL_GetPerformanceCounter();
        seconds = double(now - lastCounter_) / frequency;
    }
    lastCounter_ = now;
    return float(std::min(seconds, 0.1));
}

SDL_Surface* SdlApp::ReadFrame(std::string& error) const {
    int w = 0, h = 0;
    OutputSize(w, h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0) {
        error = SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool SdlApp::SaveScreenshot(const std::string& path, std::string& error) const {
    SDL_Surface* surface = ReadFrame(error);
    if (!surface) {
        return false;
    }
    const bool ok = WritePng(*surface, path, error);
    SDL_FreeSurface(surface);
    return ok;
}

std::future<std::string> SdlApp::SaveScreenshotInBackground(std::string path) const {
    std::string error;
    SDL_Surface* surface = ReadFrame(error);
    if (!surface) {
        std::promise<std::string> failed;
        failed.set_value(error);
        return failed.get_future();
    }
    return std::async(std::launch::async, [surface, path = std::move(path)] {
        std::string error;
        WritePng(*surface, path, error);
        SDL_FreeSurface(surface);
        // SDL keeps its error text per thread; a thread SDL did not start frees it itself.
        SDL_TLSCleanup();
        return error;
    });
}

}  // namespace platform
