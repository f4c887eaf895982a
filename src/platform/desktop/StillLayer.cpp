#include "platform/desktop/StillLayer.h"

#include <algorithm>
#include <cstring>

namespace platform {

bool operator==(const DrawKey& a, const DrawKey& b) {
    if (a.kind == DrawKey::Kind::Moving || b.kind == DrawKey::Kind::Moving) {
        return false;
    }
    // Field by field: the padding between them is not part of the look.
    return a.kind == b.kind && a.fillMethod == b.fillMethod && a.flags == b.flags &&
           a.alignment == b.alignment && a.tint == b.tint && a.labelTint == b.labelTint &&
           a.labelSize == b.labelSize && a.picture == b.picture &&
           std::memcmp(a.source, b.source, sizeof a.source) == 0 && a.text == b.text &&
           std::equal(a.rect, a.rect + 4, b.rect) && std::equal(a.clip, a.clip + 4, b.clip) &&
           a.rotation == b.rotation && a.fill == b.fill && a.shadowTint == b.shadowTint &&
           std::equal(a.shadowOffset, a.shadowOffset + 2, b.shadowOffset);
}

StillLayer::~StillLayer() {
    if (texture_) {
        SDL_DestroyTexture(texture_);
    }
}

bool StillLayer::TouchesOutside(const FrameItems& items, std::size_t i) const {
    for (std::uint32_t b = items.firstBox[i]; b < items.firstBox[i + 1]; ++b) {
        for (const DrawBox& out : outside_) {
            if (out.Overlaps(items.boxes[b])) {
                return true;
            }
        }
    }
    return false;
}

void StillLayer::AddOutside(const FrameItems& items, std::size_t i) {
    outside_.insert(outside_.end(), items.boxes.begin() + items.firstBox[i],
                    items.boxes.begin() + items.firstBox[i + 1]);
}

bool StillLayer::Holds(const FrameItems& items) {
    if (!layerReady_) {
        return false;
    }
    // Every thing of the layer is there in the same order and looks as it did, and nothing
    // drawn over the layer before it (in the frame's order) touches it.
    outside_.clear();
    std::size_t held = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int index = entries_[i]->heldIndex;
        if (index < 0) {
            AddOutside(items, i);
            continue;
        }
        if (std::size_t(index) != held || !(items.keys[i] == heldKeys_[held]) ||
            TouchesOutside(items, i)) {
            return false;
        }
        ++held;
    }
    return held == heldKeys_.size();
}

std::size_t StillLayer::ChooseStill(const FrameItems& items) {
    const std::size_t n = items.size();
    ++frame_;
    entries_.resize(n);
    // Busy: new, changed since the last frame, or touched by a busy thing drawn before it.
    outside_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        Seen& seen = seen_[items.owners[i]];
        entries_[i] = &seen;
        const bool busy =
            seen.frame != frame_ - 1 || !(items.keys[i] == seen.key) || TouchesOutside(items, i);
        seen.key = items.keys[i];
        seen.frame = frame_;
        if (busy) {
            // A thing that is passed over every so often would have the layer drawn anew at
            // each pass: each time it leaves the layer, it waits twice as long to come back.
            if (seen.heldIndex >= 0 && seen.evictions < MaxBackOff) {
                ++seen.evictions;
            }
            seen.quiet = 0;
            seen.calm = 0;
            AddOutside(items, i);
        } else if (seen.quiet < (QuietFrames << seen.evictions)) {
            ++seen.quiet;
        } else if (seen.evictions > 0 && ++seen.calm >= ForgiveFrames) {
            // Left alone for long, it is forgiven a time.
            --seen.evictions;
            seen.calm = 0;
        }
    }
    if (frame_ % 120 == 0) {
        std::erase_if(seen_, [&](const auto& entry) {
            return entry.second.frame < frame_ && entry.second.heldIndex < 0;
        });
    }
    // In the layer: quiet for long enough, and untouched by what stays out of it.
    members_.assign(n, 0);
    outside_.clear();
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i]->quiet >= (QuietFrames << entries_[i]->evictions) &&
            !TouchesOutside(items, i)) {
            members_[i] = 1;
            ++count;
        } else {
            AddOutside(items, i);
        }
    }
    // The layer is opaque only with the backdrop in it.
    if (n == 0 || !members_[0] || count < LeastItems) {
        members_.assign(n, 0);
        return 0;
    }
    return count;
}

std::size_t StillLayer::Plan(const FrameItems& items, int width, int height, Uint32 format) {
    if (width != width_ || height != height_ || format != format_) {
        Forget();
        width_ = width;
        height_ = height;
        format_ = format;
    }
    needsDraw_ = false;
    const std::size_t still = ChooseStill(items);
    if (Holds(items)) {
        bool more = false;
        for (std::size_t i = 0; i < items.size() && !more; ++i) {
            more = members_[i] && entries_[i]->heldIndex < 0;
        }
        stillFrames_ = more ? stillFrames_ + 1 : 0;
        if (stillFrames_ < GrowAfterFrames) {
            for (std::size_t i = 0; i < items.size(); ++i) {
                members_[i] = entries_[i]->heldIndex >= 0;
            }
            return heldKeys_.size();
        }
    }
    // The layer is out of date, or more has been ready long enough to go in.
    stillFrames_ = 0;
    Release();
    needsDraw_ = still > 0;
    if (needsDraw_) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (members_[i]) {
                entries_[i]->heldIndex = int(heldKeys_.size());
                heldKeys_.push_back(items.keys[i]);
            }
        }
    }
    return still;
}

void StillLayer::Release() {
    layerReady_ = false;
    heldKeys_.clear();
    for (auto& [owner, seen] : seen_) {
        seen.heldIndex = -1;
    }
}

bool StillLayer::BeginDraw() {
    if (!texture_) {
        texture_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!texture_) {
            return false;
        }
        // Copied, not blended: the layer covers the whole target.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    previousTarget_ = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture_) != 0) {
        return false;
    }
    return true;
}

void StillLayer::EndDraw() {
    SDL_SetRenderTarget(renderer_, previousTarget_);
    layerReady_ = true;
    needsDraw_ = false;
}

void StillLayer::Copy() {
    if (texture_) {
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    }
}

void StillLayer::CopyPart(const SDL_Rect& part) {
    if (texture_) {
        SDL_RenderCopy(renderer_, texture_, &part, &part);
    }
}

void StillLayer::Forget() {
    if (texture_) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    Release();
    seen_.clear();
    entries_.clear();
    members_.clear();
    needsDraw_ = false;
    stillFrames_ = 0;
}

}  // namespace platform
