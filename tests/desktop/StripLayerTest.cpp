// The strip layer draws a runner's trail the way SDL's own geometry does: compared pixel by
// pixel against SDL_RenderGeometry on the same frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/desktop/StripLayer.h"

namespace {

constexpr int Size = 96;

struct StripCase {
    const char* name;
    SDL_Color head, tail;  // the colours at the two ends of the strip
};

/// A bent strip of six triangles from the top left to the bottom right, shaded head to tail.
void Strip(const StripCase& c, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    const float points[4][2] = {{10, 12}, {40, 30}, {60, 70}, {88, 84}};
    for (int i = 0; i < 4; ++i) {
        const float t = float(i) / 3;
        const auto mix = [t](Uint8 a, Uint8 b) {
            return Uint8(float(a) + (float(b) - float(a)) * t);
        };
        const SDL_Color colour{mix(c.head.r, c.tail.r), mix(c.head.g, c.tail.g),
                               mix(c.head.b, c.tail.b), mix(c.head.a, c.tail.a)};
        vertices.push_back({{points[i][0] - 6, points[i][1] + 6}, colour, {0, 0}});
        vertices.push_back({{points[i][0] + 6, points[i][1] - 6}, colour, {0, 0}});
        if (i > 0) {
            const int base = 2 * i - 2;
            for (int k : {base, base + 1, base + 2, base + 1, base + 3, base + 2}) {
                indices.push_back(k);
            }
        }
    }
}

/// The frame after the strip was drawn over a plain background, by the layer or by SDL.
std::vector<std::uint32_t> Drawn(const StripCase& c, bool layer) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, Size, Size, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 30, 90, 40, 255);
    SDL_RenderClear(renderer);
    // As the game draws: shapes blend over what is there.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    Strip(c, vertices, indices);
    {
        platform::StripLayer strips(renderer);
        EXPECT_TRUE(strips.Wanted());
        if (layer) {
            EXPECT_TRUE(
                strips.Draw(vertices.data(), indices.data(), int(indices.size()), Size, Size));
        } else {
            SDL_RenderGeometry(renderer, nullptr, vertices.data(), int(vertices.size()),
                               indices.data(), int(indices.size()));
        }
        SDL_RenderFlush(renderer);
    }
    std::vector<std::uint32_t> pixels(std::size_t(Size) * Size);
    for (int y = 0; y < Size; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch);
        for (int x = 0; x < Size; ++x) {
            pixels[std::size_t(y) * Size + std::size_t(x)] = row[x] & 0xffffff;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
}

int StripChannel(std::uint32_t p, int shift) {
    return int(p >> shift & 0xff);
}

class StripLayerLook : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripLayerLook, ShadesTheSamePixelsAsSdlsGeometry) {
    const std::vector<std::uint32_t> layer = Drawn(GetParam(), true);
    const std::vector<std::uint32_t> sdl = Drawn(GetParam(), false);
    const std::uint32_t background = sdl[0];
    int covered = 0, apart = 0;
    for (std::size_t i = 0; i < sdl.size(); ++i) {
        covered += sdl[i] != background;
        int worst = 0;
        for (int shift : {0, 8, 16}) {
            worst = std::max(worst,
                             std::abs(StripChannel(layer[i], shift) - StripChannel(sdl[i], shift)));
        }
        // Rounding differs by a step or two; a pixel along an edge may fall to either side.
        apart += worst > 3;
    }
    ASSERT_GT(covered, 1000);
    EXPECT_LT(apart, covered / 20) << apart << " of " << covered << " pixels differ";
}

const StripCase Cases[] = {
    {"Opaque", {250, 40, 40, 255}, {40, 40, 250, 255}},
    {"FadingOut", {250, 220, 40, 230}, {250, 220, 40, 10}},
    {"SeeThrough", {255, 255, 255, 120}, {20, 200, 255, 120}},
};

INSTANTIATE_TEST_SUITE_P(Trails, StripLayerLook, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
