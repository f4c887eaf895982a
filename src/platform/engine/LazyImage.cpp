/*
 * Runs the drawing function under a once flag, so concurrent callers of Pixels share one finished
 * image.
 */
#include "platform/engine/LazyImage.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

LazyImage::LazyImage(int width, int height, std::function<Image()> draw)
    : width_(width), height_(height), draw_(std::move(draw)) {}

LazyImage::LazyImage(Image image) : width_(image.width), height_(image.height) {
    // Uses up the flag, so Pixels never calls the empty draw_.
    std::call_once(once_, [&] { image_ = std::move(image); });
    drawn_.store(true, std::memory_order_release);
}

const Image& LazyImage::Pixels() const {
    std::call_once(once_, [this] {
        Image drawn = draw_();
        // Throwing leaves the flag unset and draw_ in place, so the next call draws again.
        if (drawn.width != width_ || drawn.height != height_) {
            throw std::logic_error("a picture promised " + std::to_string(width_) + " x " +
                                   std::to_string(height_) + " pixels and drew " +
                                   std::to_string(drawn.width) + " x " +
                                   std::to_string(drawn.height));
        }
        image_ = std::move(drawn);
        draw_ = nullptr;  // what it captured is not needed any more
    });
    // Pairs with the acquire load in IsDrawn: whoever reads true also sees the finished image_.
    drawn_.store(true, std::memory_order_release);
    return image_;
}

}  // namespace engine
