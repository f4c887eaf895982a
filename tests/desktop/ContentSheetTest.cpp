#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "scene/content/ContentLibrary.h"
#include "scene/content/DogArt.h"

namespace {

// Shrinks a sprite into a cell with a box filter, keeping its aspect, over a cell background.
void PutInCell(SDL_Surface* sheet, const engine::Image& image, int cellX, int cellY, int cell) {
    const float scale =
        std::min(1.0f, float(cell - 8) / float(std::max(image.width, image.height)));
    const int w = std::max(1, int(float(image.width) * scale)),
              h = std::max(1, int(float(image.height) * scale));
    const int ox = cellX + (cell - w) / 2, oy = cellY + (cell - h) / 2;
    auto* dst = static_cast<std::uint8_t*>(sheet->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx0 = int(float(x) / scale), sy0 = int(float(y) / scale);
            const int sx1 = std::max(sx0 + 1, int(float(x + 1) / scale)),
                      sy1 = std::max(sy0 + 1, int(float(y + 1) / scale));
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int yy = sy0; yy < std::min(sy1, image.height); ++yy) {
                for (int xx = sx0; xx < std::min(sx1, image.width); ++xx) {
                    const std::uint32_t p = image.At(xx, yy);
                    const float pa = float(p >> 24) / 255.0f;
                    r += float(p & 0xff) * pa;
                    g += float((p >> 8) & 0xff) * pa;
                    b += float((p >> 16) & 0xff) * pa;
                    a += pa;
                    ++n;
                }
            }
            if (n == 0 || a <= 0) {
                continue;
            }
            std::uint8_t* px = dst + (oy + y) * sheet->pitch + (ox + x) * 4;
            const float alpha = a / float(n);
            const float cr = r / a, cg = g / a, cb = b / a;
            px[0] = std::uint8_t(cr * alpha + px[0] * (1 - alpha));
            px[1] = std::uint8_t(cg * alpha + px[1] * (1 - alpha));
            px[2] = std::uint8_t(cb * alpha + px[2] * (1 - alpha));
        }
    }
}

// Fills a sheet with a lawn-green checkerboard of cells, so that sprites show against the
// colours they are seen on in the park.
void FillCells(SDL_Surface* sheet, int cell) {
    for (int y = 0; y < sheet->h; ++y) {
        for (int x = 0; x < sheet->w; ++x) {
            auto* px = static_cast<std::uint8_t*>(sheet->pixels) + y * sheet->pitch + x * 4;
            const bool dark = ((x / cell) + (y / cell)) % 2 == 0;
            px[0] = dark ? 0x9c : 0xb4;
            px[1] = dark ? 0xc8 : 0xd8;
            px[2] = dark ? 0x8a : 0xa0;
            px[3] = 0xff;
        }
    }
}

}  // namespace

// Lays every generated sprite out on one sheet and writes it as a PNG, so that a person can look
// at the whole look of the game at once. LAPDOGS_SHEET_DIR chooses where it goes.
TEST(ContentSheet, AllSpritesComposeIntoOnePng) {
    const auto sprites = content::GenerateSprites();
    ASSERT_FALSE(sprites.empty());
    const int cell = 136, columns = 10;
    const int rows = int((sprites.size() + columns - 1) / columns);
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, cell * columns, cell * rows, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(sheet, nullptr);
    for (int y = 0; y < sheet->h; ++y) {
        for (int x = 0; x < sheet->w; ++x) {
            auto* px = static_cast<std::uint8_t*>(sheet->pixels) + y * sheet->pitch + x * 4;
            const bool dark = ((x / cell) + (y / cell)) % 2 == 0;
            px[0] = dark ? 0x9c : 0xb4;
            px[1] = dark ? 0xc8 : 0xd8;
            px[2] = dark ? 0x8a : 0xa0;
            px[3] = 0xff;
        }
    }
    for (size_t i = 0; i < sprites.size(); ++i) {
        PutInCell(sheet, sprites[i].image, int(i % columns) * cell, int(i / columns) * cell, cell);
    }
    const char* dir = std::getenv("LAPDOGS_SHEET_DIR");
    const std::filesystem::path out = (dir ? std::filesystem::path(dir)
                                           : std::filesystem::temp_directory_path() /
                                                 ("lapdogs_sheet_" + std::to_string(::getpid()))) /
                                      "content_sheet.png";
    std::filesystem::create_directories(out.parent_path());
    ASSERT_EQ(IMG_SavePNG(sheet, out.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(sheet);
    EXPECT_GT(std::filesystem::file_size(out), 1000u);
    if (!dir) {
        std::filesystem::remove_all(out.parent_path());
    }
}

// The forty dogs alone, one tier a row at the size they are seen in the park, so that a person
// can check that each looks like its breed and that neighbours are told apart. The sheet is
// written only where LAPDOGS_SHEET_DIR asks for it.
TEST(ContentSheet, DogsComposeIntoOnePngByTier) {
    const int cell = 128, dogSize = 120, columns = content::DogTierSize;
    const int rows = content::DogLevels / columns;
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, cell * columns, cell * rows, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(sheet, nullptr);
    FillCells(sheet, cell);
    for (int level = 1; level <= content::DogLevels; ++level) {
        const engine::Image dog = content::DrawDog(level, dogSize);
        ASSERT_EQ(dog.width, dogSize);
        PutInCell(sheet, dog, (level - 1) % columns * cell, (level - 1) / columns * cell, cell);
    }
    const char* dir = std::getenv("LAPDOGS_SHEET_DIR");
    if (dir) {
        const std::filesystem::path out = std::filesystem::path(dir) / "dog_sheet.png";
        std::filesystem::create_directories(out.parent_path());
        ASSERT_EQ(IMG_SavePNG(sheet, out.string().c_str()), 0) << IMG_GetError();
        EXPECT_GT(std::filesystem::file_size(out), 1000u);
    }
    SDL_FreeSurface(sheet);
}
