#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/desktop/SdlPngWriter.h"

struct PngCase {
    const char* name;
    int width, height;
    int padding;  // bytes after each row, as a surface made over a larger buffer has
};

void PrintTo(const PngCase& c, std::ostream* out) {
    *out << c.name << " (" << c.width << "x" << c.height << ")";
}

class PngFile : public ::testing::TestWithParam<PngCase> {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("lapdogs_png_" + std::to_string(::getpid()) + "_" + GetParam().name);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

namespace {

/// Flat stretches, a gradient and noise, with every kind of alpha: pixels whose rows differ.
std::uint32_t PatternPixelAt(int x, int y) {
    std::uint32_t noise = std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 40503u;
    noise ^= noise >> 13;
    const std::uint32_t alpha = (x + y) % 7 == 0 ? 0 : (x % 5 == 0 ? 128 : 255);
    const std::uint32_t rgb = (y / 16) % 2 ? 0x336699u : (std::uint32_t(x) & 0xff) | (noise << 8);
    return (rgb & 0xffffffu) | (alpha << 24);
}

}  // namespace

TEST_P(PngFile, HoldsExactlyTheSurfacesPixels) {
    const PngCase& c = GetParam();
    const int pitch = c.width * 4 + c.padding;
    std::vector<std::uint8_t> buffer(std::size_t(pitch) * std::size_t(c.height), 0xee);
    for (int y = 0; y < c.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(&buffer[std::size_t(y) * pitch]);
        for (int x = 0; x < c.width; ++x) {
            // RGBA32 is R, G, B, A in memory: A is the top byte of the 32-bit value.
            row[x] = PatternPixelAt(x, y);
        }
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(buffer.data(), c.width, c.height, 32,
                                                              pitch, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    const std::string path = (folder_ / "picture.png").string();
    std::string error;
    const bool written = platform::WritePng(*surface, path, error);
    SDL_FreeSurface(surface);
    ASSERT_TRUE(written) << error;

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* read = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->w, c.width);
    ASSERT_EQ(read->h, c.height);
    int differing = 0;
    for (int y = 0; y < c.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(read->pixels) + std::size_t(y) * read->pitch);
        for (int x = 0; x < c.width; ++x) {
            differing += row[x] != PatternPixelAt(x, y) ? 1 : 0;
        }
    }
    SDL_FreeSurface(read);
    EXPECT_EQ(differing, 0);
}

// The writer cuts the picture into bands of rows compressed on their own: one pixel, a picture
// smaller than a band, a screenshot of several bands, and rows so long that each band is a row.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PngFile,
    ::testing::Values(PngCase{"OnePixel", 1, 1, 0}, PngCase{"SmallerThanABand", 37, 23, 0},
                      PngCase{"ScreenshotOfSeveralBands", 720, 1280, 0},
                      PngCase{"PaddedRows", 301, 400, 12}, PngCase{"BandsOfOneRow", 200000, 3, 0}),
    [](const ::testing::TestParamInfo<PngCase>& info) { return std::string(info.param.name); });
