// A text fading in or out is copied from a faded copy of its own instead of through SDL's
// modulating blitter: the two pictures are compared pixel by pixel, and a copy follows the fade.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/desktop/SdlFadedTexts.h"

// Named apart, so that the tests compiled in one batch with it keep their own names.
namespace faded_texts {
namespace {

constexpr int Width = 64, Height = 24;

struct FadeCase {
    const char* name;
    SDL_Color tint;  // the text's colour and alpha as drawn
};

void PrintTo(const FadeCase& c, std::ostream* out) {
    *out << c.name;
}

class FadedTextsLook : public ::testing::TestWithParam<FadeCase> {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        // A white "text": soft-edged strokes of every coverage, like a rendered glyph run.
        white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  Width, Height);
        std::vector<std::uint32_t> pixels(std::size_t(Width) * Height);
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const int coverage = std::abs((x * 37 + y * 11) % 511 - 255);
                pixels[std::size_t(y) * Width + std::size_t(x)] =
                    std::uint32_t(coverage) << 24 | 0xffffffu;
            }
        }
        SDL_UpdateTexture(white, nullptr, pixels.data(), Width * 4);
        SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    }
    void TearDown() override {
        SDL_DestroyTexture(white);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    /// The frame after the text was copied over a plain background.
    std::vector<std::uint32_t> Copied(SDL_Texture* texture, const SDL_Color* modulation) {
        SDL_SetRenderDrawColor(renderer, 30, 90, 40, 255);
        SDL_RenderClear(renderer);
        if (modulation) {
            SDL_SetTextureColorMod(texture, modulation->r, modulation->g, modulation->b);
            SDL_SetTextureAlphaMod(texture, modulation->a);
        }
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        std::vector<std::uint32_t> out(std::size_t(Width) * Height);
        for (int y = 0; y < Height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) +
                std::ptrdiff_t(y) * surface->pitch);
            for (int x = 0; x < Width; ++x) {
                out[std::size_t(y) * Width + std::size_t(x)] = row[x] & 0xffffff;
            }
        }
        return out;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* white = nullptr;
};

/// The largest difference of a channel between two pictures.
int Apart(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            worst =
                std::max(worst, std::abs(int(a[i] >> shift & 0xff) - int(b[i] >> shift & 0xff)));
        }
    }
    return worst;
}

TEST_P(FadedTextsLook, BlendsAsTheModulatedCopyDoes) {
    const SDL_Color tint = GetParam().tint;
    platform::SdlFadedTexts fades(renderer);
    ASSERT_TRUE(fades.Wanted());
    SDL_Texture* faded =
        fades.Faded(this, 0, white, "+120", Width, Height, tint.r, tint.g, tint.b, tint.a);
    ASSERT_NE(faded, nullptr);
    const std::vector<std::uint32_t> baked = Copied(faded, nullptr);
    const std::vector<std::uint32_t> modulated = Copied(white, &tint);
    // The two blenders round a weighted sum each their own way: a step or two apart.
    EXPECT_LE(Apart(baked, modulated), 2);
    // The text shows: the picture is not the bare background.
    const SDL_Color gone{255, 255, 255, 0};
    EXPECT_GT(Apart(baked, Copied(white, &gone)), 5);
}

const FadeCase Cases[] = {
    {"HalfGoneYellow", {255, 230, 90, 128}},
    {"NearlyGone", {255, 255, 255, 12}},
    {"Shadow", {20, 24, 40, 100}},
    {"NearlyThere", {90, 200, 255, 250}},
};

INSTANTIATE_TEST_SUITE_P(Fades, FadedTextsLook, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

/// One copy a text follows its fade frame by frame: the next alpha shows the next step.
TEST(FadedTexts, FollowTheFadeAndLetGoOfTextsNoLongerShown) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, Width, Height);
    std::vector<std::uint32_t> pixels(std::size_t(Width) * Height, 0xffffffffu);
    SDL_UpdateTexture(white, nullptr, pixels.data(), Width * 4);
    {
        platform::SdlFadedTexts fades(renderer);
        const int owner = 0;
        std::uint8_t seen[2] = {};
        for (int step = 0; step < 2; ++step) {
            SDL_Texture* faded = fades.Faded(&owner, 0, white, "+1", Width, Height, 255, 255, 255,
                                             std::uint8_t(200 - 100 * step));
            ASSERT_NE(faded, nullptr);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, faded, nullptr, nullptr);
            SDL_RenderFlush(renderer);
            seen[step] = static_cast<const std::uint8_t*>(surface->pixels)[0];
            fades.EndFrame();
        }
        EXPECT_NEAR(seen[0], 200, 2);
        EXPECT_NEAR(seen[1], 100, 2);
        EXPECT_EQ(fades.Entries(), 1u);
        for (int frame = 0; frame < 300; ++frame) {
            fades.EndFrame();
        }
        EXPECT_EQ(fades.Entries(), 0u);
    }
    SDL_DestroyTexture(white);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace faded_texts
