#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/desktop/StillLayer.h"

namespace platform {

/// Where the picture of a frame may differ from the last frame's: the rectangles to draw anew,
/// so that a frame kept from the last one becomes this one's by redrawing only them, each thing
/// in the frame's order cut to the rectangles it touches. Everything else is left as it was.
///
/// A thing damages its last and its new boxes when it is new, gone, changed, moving, or drawn
/// in another order than before among the things that stayed. The damage is gathered on a grid
/// of tiles and handed out as rectangles that do not overlap, so a thing drawn in several is
/// drawn once at every pixel. A fragile thing (one not drawn the same when cut) gets a
/// rectangle holding it whole, joined with those of the fragile things it touches.
class SdlFrameDamage {
public:
    /// The side of a tile, in output pixels.
    static constexpr int TilePixels = 16;

    /// Compares the frame's things with the last frame's (both back to front); the target is
    /// width × height pixels. `everything`: the last picture is not there, all of it is damage.
    void Find(const FrameItems& previous, const FrameItems& current, bool everything, int width,
              int height);
    /// The rectangles to draw anew, in output pixels; none overlaps another.
    const std::vector<SDL_Rect>& rects() const { return rects_; }
    /// Those of rects() at and after this index hold the fragile things, each whole; a fragile
    /// thing touches no other rectangle.
    std::size_t firstWhole() const { return firstWhole_; }
    /// The pixels of all the rectangles.
    std::int64_t Pixels() const;

private:
    void AddBoxes(const FrameItems& items, std::size_t i);
    void Mark(const DrawBox& box);
    /// The tiles a box of output pixels touches: columns [x0, x1), rows [y0, y1).
    SDL_Rect TilesOf(const DrawBox& box) const;

    int width_ = 0, height_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint8_t> tiles_;
    std::vector<SDL_Rect> rects_;
    std::vector<SDL_Rect> whole_;  // in tiles, while they are gathered
    std::size_t firstWhole_ = 0;
    /// Each owner's place in the last frame (-2 for an owner of more than one thing).
    std::unordered_map<const void*, int> previousIndex_;
    std::vector<std::uint8_t> matched_;
    /// The rectangles still growing down from the row above: where their columns begin.
    std::vector<int> open_;
};

}  // namespace platform
