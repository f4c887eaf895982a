#include "platform/desktop/ImageScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

namespace {

/// A pixel's four channels as floats, added and multiplied lane by lane.
using Lanes = float __attribute__((vector_size(16)));

/// One source pixel's share in a destination pixel along one axis.
struct Tap {
    int source = 0;
    float weight = 0;
};

/// For each of `to` pixels, the source pixels of `from` it covers and their shares (summing
/// to 1). Destination pixel i covers [i, i + 1) × from / to of the source.
void Taps(int from, int to, std::vector<int>& first, std::vector<Tap>& taps) {
    // Pixel i's taps run from first[i] up to, but not including, first[i + 1], hence the extra
    // closing entry. Shrinking 5 to 2 gives a step of 2.5: pixel 0 takes sources 0 and 1 at 0.4
    // and source 2 at 0.2; pixel 1 takes source 2 at 0.2 and sources 3 and 4 at 0.4.
    first.assign(size_t(to) + 1, 0);
    taps.clear();
    const double step = double(from) / double(to);
    for (int i = 0; i < to; ++i) {
        first[size_t(i)] = int(taps.size());
        const double begin = double(i) * step, end = double(i + 1) * step;
        if (step <= 1) {
            // Takes the one source pixel at the middle of the span: growing 2 to 4 picks 0, 0, 1,
            // 1.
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

/// A non-negative value rounded to the nearest whole number, halves away from zero (as
/// std::lround, which the C library does not inline), kept within 0–255.
std::uint32_t RoundedChannel(float value) {
    if (!(value > 0)) {
        return 0;
    }
    if (value >= 255) {
        return 255;
    }
    // Below 2^23 the fraction a float keeps above its whole part is exact.
    auto whole = std::uint32_t(value);
    if (value - float(whole) >= 0.5f) {
        ++whole;
    }
    return std::min(whole, 255u);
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

    // Rows first: each source row shrunk to the new width, premultiplied by alpha. The four
    // channels of a pixel are summed side by side (the fourth adds 1 × alpha share, exactly
    // the share), and a clear pixel, which adds nothing, is skipped; every sum is made in the
    // same order as one channel at a time.
    const size_t rowFloats = size_t(width) * 4;
    std::vector<float> rows(size_t(image.height) * rowFloats);
    std::vector<Lanes> colours(size_t(image.width));
    std::vector<float> alphas(size_t(image.width));
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* src = &image.pixels[size_t(y) * size_t(image.width)];
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t p = src[x];
            colours[size_t(x)] =
                Lanes{float(p & 0xff), float((p >> 8) & 0xff), float((p >> 16) & 0xff), 1.0f};
            alphas[size_t(x)] = float(p >> 24);
        }
        float* dst = &rows[size_t(y) * rowFloats];
        for (int x = 0; x < width; ++x) {
            Lanes sum{0, 0, 0, 0};
            for (int k = firstX[size_t(x)]; k < firstX[size_t(x) + 1]; ++k) {
                const Tap tap = tapsX[size_t(k)];
                const float alpha = alphas[size_t(tap.source)];
                if (alpha == 0) {
                    continue;
                }
                sum += colours[size_t(tap.source)] * (alpha * tap.weight);
            }
            std::memcpy(&dst[size_t(x) * 4], &sum, sizeof sum);
        }
    }
    // Then columns: each new row sums its source rows one after the other, every channel of
    // the row at once, and goes back to straight alpha.
    std::vector<float> sum(rowFloats);
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (int k = firstY[size_t(y)]; k < firstY[size_t(y) + 1]; ++k) {
            const float* row = &rows[size_t(tapsY[size_t(k)].source) * rowFloats];
            const float w = tapsY[size_t(k)].weight;
            for (size_t i = 0; i < rowFloats; ++i) {
                sum[i] += row[i] * w;
            }
        }
        std::uint32_t* dst = &out.pixels[size_t(y) * size_t(width)];
        for (int x = 0; x < width; ++x) {
            const float* p = &sum[size_t(x) * 4];
            const float a = p[3];
            dst[x] = a > 0 ? RoundedChannel(p[0] / a) | (RoundedChannel(p[1] / a) << 8) |
                                 (RoundedChannel(p[2] / a) << 16) | (RoundedChannel(a) << 24)
                           : 0;
        }
    }
    return out;
}

}  // namespace platform
