#pragma once

#include <atomic>
#include <functional>
#include <mutex>

#include "platform/engine/Image.h"

namespace engine {

/// A picture whose size is known at once and whose pixels are drawn the first time someone asks
/// for them. A scene lays out, hit-tests and simulates with the sizes alone, so a run without a
/// window never pays for pixels nobody sees; a window draws each picture once, on first use or
/// ahead of time on another thread.
class LazyImage {
public:
    /// The pixels come from draw(), called at most once; it must return a width × height image.
    LazyImage(int width, int height, std::function<Image()> draw);
    /// A picture that is drawn already.
    explicit LazyImage(Image image);
    LazyImage(const LazyImage&) = delete;
    LazyImage& operator=(const LazyImage&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// The pixels, drawn on the first call. Safe from any thread: a second caller waits for the
    /// drawing already under way instead of drawing again. The reference lives as long as this.
    const Image& Pixels() const;
    /// Whether the pixels are there (without drawing them).
    bool IsDrawn() const { return drawn_.load(std::memory_order_acquire); }

private:
    int width_ = 0;
    int height_ = 0;
    mutable std::function<Image()> draw_;
    mutable std::once_flag once_;
    mutable Image image_;
    mutable std::atomic<bool> drawn_{false};
};

}  // namespace engine
