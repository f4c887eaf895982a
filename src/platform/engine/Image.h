#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A picture in memory: width × height pixels, row by row from the top, each pixel 0xAABBGGRR
/// (bytes R, G, B, A in memory order, non-premultiplied). Generated content and renderers meet
/// here: the game draws its sprites into Images, the front end turns them into textures.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Image() = default;
    Image(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(size_t(w) * h, fill) {}

    std::uint32_t& At(int x, int y) { return pixels[size_t(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

/// Packs a colour into the Image pixel layout.
constexpr std::uint32_t Rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16) |
           (std::uint32_t(a) << 24);
}

}  // namespace engine
