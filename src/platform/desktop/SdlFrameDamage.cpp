/*
 * Turns the differences between two frames' lists of things into rectangles that do not overlap.
 * Find pairs things by owner and marks the tiles under whatever differs, then takes the areas of
 * fragile things off the grid as rectangles of their own, and merges the remaining marked tiles
 * into others. The grid and its size are members that Find sets up before anything else, and Mark
 * and TilesOf depend on them. The results stand until the next Find.
 */
#include "platform/desktop/SdlFrameDamage.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

std::int64_t Area(const SDL_Rect& r) {
    return std::int64_t(r.w) * r.h;
}

// The bounding rectangle of both, which may take in tiles that belong to neither.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Edges are half-open, so rectangles that merely share a side do not overlap: columns 0 to 2 and 2
// to 3 fail on 2 < 2.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The boxes of thing i run from firstBox[i] up to firstBox[i + 1], so firstBox needs one entry
// more than there are things. Coordinates must be equal exactly and in the same order.
bool SameBoxes(const FrameItems& a, std::size_t i, const FrameItems& b, std::size_t j) {
    const std::uint32_t n = a.firstBox[i + 1] - a.firstBox[i];
    if (n != b.firstBox[j + 1] - b.firstBox[j]) {
        return false;
    }
    for (std::uint32_t k = 0; k < n; ++k) {
        const DrawBox& p = a.boxes[a.firstBox[i] + k];
        const DrawBox& q = b.boxes[b.firstBox[j] + k];
        if (p.x0 != q.x0 || p.y0 != q.y0 || p.x1 != q.x1 || p.y1 != q.y1) {
            return false;
        }
    }
    return true;
}

}  // namespace

SDL_Rect SdlFrameDamage::TilesOf(const DrawBox& box) const {
    const int x0 = std::clamp(int(std::floor(box.x0)), 0, width_) / TilePixels;
    const int y0 = std::clamp(int(std::floor(box.y0)), 0, height_) / TilePixels;
    const int x1 = (std::clamp(int(std::ceil(box.x1)), 0, width_) + TilePixels - 1) / TilePixels;
    const int y1 = (std::clamp(int(std::ceil(box.y1)), 0, height_) + TilePixels - 1) / TilePixels;
    return {x0, y0, std::min(x1, columns_) - x0, std::min(y1, rows_) - y0};
}

void SdlFrameDamage::Mark(const DrawBox& box) {
    if (box.Empty()) {
        return;
    }
    const SDL_Rect t = TilesOf(box);
    for (int y = t.y; y < t.y + t.h; ++y) {
        std::uint8_t* row = tiles_.data() + std::size_t(y) * std::size_t(columns_);
        std::fill(row + t.x, row + t.x + std::max(0, t.w), std::uint8_t(1));
    }
}

void SdlFrameDamage::AddBoxes(const FrameItems& items, std::size_t i) {
    for (std::uint32_t b = items.firstBox[i]; b < items.firstBox[i + 1]; ++b) {
        Mark(items.boxes[b]);
    }
}

void SdlFrameDamage::Find(const FrameItems& previous, const FrameItems& current, bool everything,
                          int width, int height) {
    width_ = width;
    height_ = height;
    columns_ = (width + TilePixels - 1) / TilePixels;
    rows_ = (height + TilePixels - 1) / TilePixels;
    // With everything set, all tiles start as damage and the previous frame is not looked at.
    tiles_.assign(std::size_t(columns_) * std::size_t(rows_), everything ? 1 : 0);
    rects_.clear();
    whole_.clear();
    if (!everything) {
        previousIndex_.clear();
        matched_.assign(previous.size(), 0);
        for (std::size_t j = 0; j < previous.size(); ++j) {
            const auto [it, added] = previousIndex_.try_emplace(previous.owners[j], int(j));
            if (!added) {
                // An owner of more than one thing: none of them can be followed.
                if (it->second >= 0) {
                    AddBoxes(previous, std::size_t(it->second));
                }
                // Being negative, -2 makes the current frame's things of this owner count as new.
                // It also keeps a third one from using it as an index: for places 3, 5 and 8,
                // place 5 marks both 3 and 5, and 8 marks itself.
                it->second = -2;
                AddBoxes(previous, j);
                matched_[j] = 1;
            }
        }
        // The things that stayed as they were must stay in their order: one drawn before a
        // thing it used to be drawn after is damage.
        int latest = -1;
        for (std::size_t i = 0; i < current.size(); ++i) {
            const auto it = previousIndex_.find(current.owners[i]);
            const int j = it == previousIndex_.end() ? -1 : it->second;
            // No single counterpart: the owner is new (-1), was repeated last frame (-2), or has
            // already been paired with an earlier thing of this frame.
            if (j < 0 || matched_[std::size_t(j)]) {
                AddBoxes(current, i);
                continue;
            }
            matched_[std::size_t(j)] = 1;
            // Going from A B C to C A B, C is kept and latest becomes 2; A (0) and B (1) then fail
            // j > latest and are damage. A fragile thing is marked even if unchanged.
            if (!current.fragile[i] && j > latest && current.keys[i] == previous.keys[j] &&
                SameBoxes(current, i, previous, std::size_t(j))) {
                latest = j;
                continue;
            }
            AddBoxes(current, i);
            // The old place needs redrawing too, to uncover what was behind.
            AddBoxes(previous, std::size_t(j));
        }
        // What is still unmatched here has gone from the picture, or shared its owner with others.
        for (std::size_t j = 0; j < previous.size(); ++j) {
            if (!matched_[j]) {
                AddBoxes(previous, j);
            }
        }
    }
    // Each fragile thing whole in a rectangle of tiles, joined with those it overlaps.
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (!current.fragile[i]) {
            continue;
        }
        DrawBox all;
        for (std::uint32_t b = current.firstBox[i]; b < current.firstBox[i + 1]; ++b) {
            all = all.Union(current.boxes[b]);
        }
        if (all.Empty()) {
            continue;
        }
        SDL_Rect rect = TilesOf(all);
        if (rect.w <= 0 || rect.h <= 0) {
            continue;
        }
        // Keeps whole_ free of overlaps. A joined rectangle is larger and may now reach ones
        // already passed, so the search starts again; each join removes an entry, so it ends.
        for (std::size_t k = 0; k < whole_.size();) {
            if (Overlap(rect, whole_[k])) {
                rect = Union(rect, whole_[k]);
                whole_[k] = whole_.back();
                whole_.pop_back();
                k = 0;
            } else {
                ++k;
            }
        }
        whole_.push_back(rect);
    }
    // Taken off the grid so that the runs below do not cover these tiles a second time.
    for (const SDL_Rect& w : whole_) {
        for (int y = w.y; y < w.y + w.h; ++y) {
            std::uint8_t* row = tiles_.data() + std::size_t(y) * std::size_t(columns_);
            std::fill(row + w.x, row + w.x + w.w, std::uint8_t(0));
        }
    }
    // The damaged tiles as rectangles: runs of tiles along each row, a run grown down over the
    // rows below for as long as they have the same run.
    open_.assign(std::size_t(columns_), -1);
    for (int y = 0; y < rows_; ++y) {
        const std::uint8_t* row = tiles_.data() + std::size_t(y) * std::size_t(columns_);
        for (int x = 0; x < columns_;) {
            if (!row[x]) {
                open_[std::size_t(x)] = -1;
                ++x;
                continue;
            }
            int end = x;
            while (end < columns_ && row[end]) {
                ++end;
            }
            const int index = open_[std::size_t(x)];
            // The rectangle must have the same width and end just above this row. Columns 2 to 4
            // in rows 0 and 1 give one rectangle of height 2; columns 2 to 5 in row 2 begin
            // another.
            if (index >= 0 && rects_[std::size_t(index)].w == end - x &&
                rects_[std::size_t(index)].y + rects_[std::size_t(index)].h == y) {
                ++rects_[std::size_t(index)].h;
            } else {
                open_[std::size_t(x)] = int(rects_.size());
                rects_.push_back({x, y, end - x, 1});
            }
            // Only a run's first column may carry an index.
            for (int k = x + 1; k < end; ++k) {
                open_[std::size_t(k)] = -1;
            }
            x = end;
        }
    }
    firstWhole_ = rects_.size();
    rects_.insert(rects_.end(), whole_.begin(), whole_.end());
    // From tiles to pixels; the last column and row of tiles may stick out of the target.
    for (SDL_Rect& r : rects_) {
        // On a target 100 wide, tile column 6 starts at 96 and is cut from 16 pixels to 4.
        const int x0 = r.x * TilePixels, y0 = r.y * TilePixels;
        r = {x0, y0, std::min(width_, (r.x + r.w) * TilePixels) - x0,
             std::min(height_, (r.y + r.h) * TilePixels) - y0};
    }
}

// As no rectangle overlaps another, the sum counts each pixel once.
std::int64_t SdlFrameDamage::Pixels() const {
    std::int64_t pixels = 0;
    for (const SDL_Rect& r : rects_) {
        pixels += Area(r);
    }
    return pixels;
}

}  // namespace platform
