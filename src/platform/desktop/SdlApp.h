#pragma once

#include <SDL.h>

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/CanvasFit.h"

namespace platform {

/// One thing that happened to the window, in engine-free terms. Pointer positions are in
/// canvas units of the fit the event was translated with.
struct AppEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,
        Escape,
        FocusLost,
        FocusGained,
        Minimised,
        Restored,
        Quit
    };
    Kind kind = Kind::Quit;
    float x = 0, y = 0;
    /// Wheel steps, positive away from the player (scrolls content down the list).
    float wheel = 0;
};

/// Translates one SDL event; returns false for events the game does not care about.
bool TranslateEvent(const SDL_Event& event, const CanvasFit& fit, AppEvent& out);

/// The window, its renderer and the frame clock.
class SdlApp {
public:
    struct Options {
        std::string title = "Lapdogs";
        int width = 540, height = 960;
        bool vsync = true;
        /// Use SDL_RENDER_DRIVER-like pinning, e.g. "software", or "" for SDL's choice.
        std::string renderDriver;
    };

    /// Opens the window; with no display (no DISPLAY nor WAYLAND_DISPLAY) it uses SDL's
    /// offscreen driver. Returns null and fills error when SDL cannot start. Call it before the
    /// program starts other threads: on X11 it sets an environment variable for a moment.
    static std::unique_ptr<SdlApp> Create(const Options& options, std::string& error);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    /// The renderer's output size in pixels.
    void OutputSize(int& width, int& height) const;
    CanvasFit Fit() const;

    /// Clears `out` and fills it with the events since the last call.
    void PollEvents(std::vector<AppEvent>& out);
    /// Presents the frame and returns the real time since the previous call in seconds,
    /// at most 0.1 s so that a stall does not jump the game ahead. It waits as long as it takes
    /// to keep to 60 frames a second at most (the display's vsync, where it works, waits too).
    float EndFrame();
    /// Writes what the renderer holds now as a PNG; call it after drawing and before EndFrame,
    /// since a presented frame may be gone. Returns false (and an error) on failure.
    bool SaveScreenshot(const std::string& path, std::string& error) const;
    /// The same, with the PNG encoded and written on another thread (the pixels are read now),
    /// so that the game can end meanwhile. The future gives the error, empty once the file is
    /// written; wait for it before the program ends.
    std::future<std::string> SaveScreenshotInBackground(std::string path) const;

private:
    SdlApp() = default;
    /// The frame the renderer holds, read back into a new surface (the caller frees it); null
    /// with the error on failure.
    SDL_Surface* ReadFrame(std::string& error) const;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::uint64_t lastCounter_ = 0;
};

}  // namespace platform
