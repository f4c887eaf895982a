// The floor of a window's start to its first frame: SDL opens a window the size of a
// screenshot (the 720 × 1280 reference canvas) with the renderer the game would pick, draws one
// picture over the whole window, reads the frame back and writes it as a PNG, then quits. It
// loads SDL and SDL_image only. The start-up script times `lapdogs --screenshot FILE --frames 1`
// against it in the same run.
//
// With LAPDOGS_FLOOR_GAME_WAYS the floor opens the display and writes the PNG the way the game
// does (no compose table read, the game's own PNG writer), so that the ratio against it shows
// the game's own work to its first frame and nothing of how either writes a file.
#include <SDL.h>
#include <SDL_image.h>
#ifdef LAPDOGS_FLOOR_GAME_WAYS
#include <string>

#include "platform/desktop/SdlPngWriter.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

constexpr int Width = 720;
constexpr int Height = 1280;

bool HasGraphicsDevice() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/nvidiactl", error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    const char* display = std::getenv("DISPLAY");
    if (!std::getenv("SDL_VIDEODRIVER") && (!display || !*display)) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
#ifdef LAPDOGS_FLOOR_GAME_WAYS
    setenv("XCOMPOSEFILE", "/dev/null", 1);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    const char* video = SDL_GetCurrentVideoDriver();
    if ((video && std::string_view(video) == "offscreen") || !HasGraphicsDevice()) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          Width, Height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    // One picture: a gradient the size of the window, made in memory and drawn once.
    std::vector<Uint32> pixels(size_t(Width) * Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            pixels[size_t(y) * Width + x] =
                0xff000000u | Uint32(x * 255 / Width) << 16 | Uint32(y * 255 / Height) << 8 | 0x80;
        }
    }
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, Width, Height);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), Width * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels, frame->pitch);
#ifdef LAPDOGS_FLOOR_GAME_WAYS
    std::string error;
    const int saved = platform::WritePng(*frame, argv[1], error) ? 0 : -1;
#else
    const int saved = IMG_SavePNG(frame, argv[1]);
#endif
    SDL_RenderPresent(renderer);
    SDL_FreeSurface(frame);
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return saved == 0 ? 0 : 1;
}
