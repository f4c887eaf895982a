#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform {

/// What one thing drawn in a frame looks like: enough to tell that it would be drawn exactly as
/// in another frame (the same picture, place, size, turn, tint, fill, text and clip). Things
/// that change every frame anyway (trails, effects) are `Moving` and never equal anything.
struct DrawKey {
    enum class Kind : std::uint8_t { Moving, Backdrop, Sprite, UiItem };
    Kind kind = Kind::Moving;
    std::uint8_t fillMethod = 0;
    std::uint8_t flags = 0;
    std::uint8_t alignment = 0;
    std::uint32_t tint = 0;
    std::uint32_t labelTint = 0;
    std::int32_t labelSize = 0;
    const void* picture = nullptr;
    std::int32_t source[4] = {};
    /// A label's text and typeface, hashed.
    std::uint64_t text = 0;
    float rect[4] = {};
    float clip[4] = {};
    float rotation = 0;
    float fill = 0;
    /// A picture's drop shadow: its colour (0 for none) and offset in canvas units.
    std::uint32_t shadowTint = 0;
    float shadowOffset[2] = {};

    friend bool operator==(const DrawKey& a, const DrawKey& b);
};

/// Where one thing of a frame may put pixels, in output pixels (x1, y1 exclusive).
struct DrawBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return !(x0 < x1 && y0 < y1); }
    bool Overlaps(const DrawBox& o) const {
        return !Empty() && !o.Empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    /// The smallest box holding both.
    DrawBox Union(const DrawBox& o) const {
        if (Empty()) {
            return o;
        }
        if (o.Empty()) {
            return *this;
        }
        return {x0 < o.x0 ? x0 : o.x0, y0 < o.y0 ? y0 : o.y0, x1 > o.x1 ? x1 : o.x1,
                y1 > o.y1 ? y1 : o.y1};
    }
};

/// The things of one frame, back to front (the backdrop first, which covers the whole target):
/// each has a key and one or more boxes (a trail round a corner has a box per piece).
struct FrameItems {
    std::vector<DrawKey> keys;
    /// Who draws each thing (its component), the same from frame to frame.
    std::vector<const void*> owners;
    std::vector<DrawBox> boxes;
    /// Where each thing's boxes start in `boxes`; one more entry at the end.
    std::vector<std::uint32_t> firstBox{0};
    /// 1 for a thing that is not drawn the same when a clip cuts it (a picture stretched as it
    /// is copied, whose pixels SDL picks anew from the part left): it is drawn whole or not
    /// at all.
    std::vector<std::uint8_t> fragile;

    void Clear() {
        keys.clear();
        owners.clear();
        boxes.clear();
        firstBox.assign(1, 0);
        fragile.clear();
    }
    /// Adds a thing; its boxes follow with AddBox.
    void Add(const void* owner, const DrawKey& key, bool isFragile = false) {
        keys.push_back(key);
        owners.push_back(owner);
        firstBox.push_back(firstBox.back());
        fragile.push_back(isFragile ? 1 : 0);
    }
    void AddBox(const DrawBox& box) {
        if (!box.Empty()) {
            boxes.push_back(box);
            ++firstBox.back();
        }
    }
    std::size_t size() const { return keys.size(); }
};

/// The still part of the picture: the backdrop and whatever stands still over it, composed
/// into one opaque picture the size of the output. A frame copies it (one plain copy, about
/// the cheapest thing a frame can draw) and draws only the rest over it, in its order: the
/// park, the track and the board stand still while runners move over them.
///
/// A thing is busy while it changes, and while something busy drawn before it touches its
/// boxes (it must then be drawn over that, after the layer). A thing goes into the layer once
/// it has not been busy for QuietFrames, unless something drawn before it that stays out of the
/// layer touches it. The layer is drawn anew when one of its things changes or is touched, and
/// to take in more things only after they have been ready for GrowAfterFrames, so that
/// something that changes or is passed over every so often does not have the layer drawn
/// again each time. For the same reason a thing that leaves the layer waits twice as long as
/// before until it may go in again (up to MaxBackOff doublings); being left alone for long
/// takes a doubling back.
class StillLayer {
public:
    /// Frames a thing must not have been busy before it may go into the layer.
    static constexpr int QuietFrames = 30;
    /// Frames more things must have been ready before the layer is drawn anew to take them in.
    static constexpr int GrowAfterFrames = 30;
    /// A thing that left the layer waits QuietFrames doubled this many times at most before it
    /// goes in again.
    static constexpr int MaxBackOff = 5;
    /// Frames a thing must have been ready without a break for one of its times to be forgotten.
    static constexpr int ForgiveFrames = 600;
    /// A layer of fewer things than this is not worth its copy.
    static constexpr std::size_t LeastItems = 2;

    explicit StillLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;
    ~StillLayer();

    /// Of a frame's things (their keys and boxes, back to front, the backdrop first, which
    /// covers the whole target), which ones the layer stands for (members()); returns how many.
    /// needsDraw() then says whether they must be drawn into it first. The target is
    /// width × height pixels in `format`.
    std::size_t Plan(const FrameItems& items, int width, int height, Uint32 format);
    /// One flag a thing of the last Plan: 1 for those in the layer.
    const std::vector<std::uint8_t>& members() const { return members_; }
    bool needsDraw() const { return needsDraw_; }
    /// Makes the layer the drawing target for drawing the planned things into it (false, and
    /// nothing from the layer this frame, when the renderer cannot draw into a texture).
    bool BeginDraw();
    /// Back to the target drawn to before BeginDraw; the layer now holds the planned things.
    void EndDraw();
    /// Copies the layer over the whole target.
    void Copy();
    /// Copies the layer over one rectangle of the target (output pixels).
    void CopyPart(const SDL_Rect& part);
    /// Lets go of the layer; the next frames build it again.
    void Forget();

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* previousTarget_ = nullptr;
    int width_ = 0, height_ = 0;
    Uint32 format_ = 0;
    /// Whether the layer's things are all there, unchanged and untouched this frame.
    bool Holds(const FrameItems& items);
    /// Counts how long each thing has not been busy, and chooses those that can go into a
    /// layer drawn now (into members_).
    std::size_t ChooseStill(const FrameItems& items);
    /// Whether a thing's boxes touch any of outside_.
    bool TouchesOutside(const FrameItems& items, std::size_t i) const;
    void AddOutside(const FrameItems& items, std::size_t i);
    /// The layer holds nothing any more.
    void Release();

    /// What is known of one drawer from frame to frame.
    struct Seen {
        DrawKey key;
        std::int64_t frame = -1;  // the last frame it drew in
        int quiet = 0;            // frames since it was last busy
        int heldIndex = -1;       // its place among the layer's things, or -1
        int evictions = 0;        // times it left the layer, up to MaxBackOff
        int calm = 0;             // frames ready since it was last busy, towards forgiving
    };
    std::unordered_map<const void*, Seen> seen_;
    /// This frame's entry of each thing.
    std::vector<Seen*> entries_;
    std::int64_t frame_ = 0;
    /// The keys of the layer's things, in their order; the members of the last Plan.
    std::vector<DrawKey> heldKeys_;
    std::vector<std::uint8_t> members_;
    /// Boxes of what stays out of the layer, gathered while choosing.
    std::vector<DrawBox> outside_;
    bool layerReady_ = false;
    bool needsDraw_ = false;
    int stillFrames_ = 0;
};

}  // namespace platform
