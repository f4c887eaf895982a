#include "platform/desktop/ImageScale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

/// One source pixel's share in a destination pixel along one axis.
struct Tap {
    int source = 0;
    float weight = 0;
};

/// For each of `to` pixels, the source pixels of `from` it covers and their shares (summing
/// to 1). Destination pixel i covers [i, i + 1) × from / to of the source.
void Taps(int from, int to, std::vector<int>& first, std::vector<Tap>& taps) {
    first.assign(size_t(to) + 1, 0);
    taps.clear();
    const double step = double(from) / double(to);
    for (int i = 0; i < to; ++i) {
        first[size_t(i)] = int(taps.size());
        const double begin = double(i) * step, end = double(i + 1) * step;
        if (step <= 1) {
            taps.push_back({std::min(from - 1, int(std::floor((begin + end) / 2))), 1.0f});
            continue;
        }
        for (int s = int(std::floor(begin)); s < from && double(s) < end; ++s) {
            const double covered = std::min(end, double(s + 1)) - std::max(begin, double(s));
            if (covered > 0) {
                taps.push_back({s, float(covered / step)});
            }
        }
    }
    first[size_t(to)] = int(taps.size());
}

}  // namespace

engine::Image ScaleImage(const engine::Image& image, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    engine::Image out(width, height);
    if (image.width <= 0 || image.height <= 0) {
        return out;
    }
    std::vector<int> firstX, firstY;
    std::vector<Tap> tapsX, tapsY;
    Taps(image.width, width, firstX, tapsX);
    Taps(image.height, height, firstY, tapsY);

    // Rows first: each source row shrunk to the new width, premultiplied by alpha.
    std::vector<float> rows(size_t(image.height) * size_t(width) * 4);
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* src = &image.pixels[size_t(y) * size_t(image.width)];
        float* dst = &rows[size_t(y) * size_t(width) * 4];
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = firstX[size_t(x)]; k < firstX[size_t(x) + 1]; ++k) {
                const std::uint32_t p = src[tapsX[size_t(k)].source];
                const float pa = float(p >> 24) * tapsX[size_t(k)].weight;
                r += float(p & 0xff) * pa;
                g += float((p >> 8) & 0xff) * pa;
                b += float((p >> 16) & 0xff) * pa;
                a += pa;
            }
            dst[x * 4 + 0] = r;
            dst[x * 4 + 1] = g;
            dst[x * 4 + 2] = b;
            dst[x * 4 + 3] = a;
        }
    }
    // Then columns, and back to straight alpha.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = firstY[size_t(y)]; k < firstY[size_t(y) + 1]; ++k) {
                const float* p =
                    &rows[(size_t(tapsY[size_t(k)].source) * size_t(width) + size_t(x)) * 4];
                const float w = tapsY[size_t(k)].weight;
                r += p[0] * w;
                g += p[1] * w;
                b += p[2] * w;
                a += p[3] * w;
            }
            std::uint32_t pixel = 0;
            if (a > 0) {
                auto channel = [a](float v) {
                    return std::uint32_t(std::clamp(std::lround(v / a), 0L, 255L));
                };
                pixel = channel(r) | (channel(g) << 8) | (channel(b) << 16) |
                        (std::uint32_t(std::clamp(std::lround(a), 0L, 255L)) << 24);
            }
            out.At(x, y) = pixel;
        }
    }
    return out;
}

}  // namespace platform
