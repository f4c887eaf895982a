/*
 * Bakes a tint and alpha into copies of white text textures, so that they can be drawn without
 * modulation. Faded finds the entry for an owner and slot, reads the white pixels back when the
 * texture, size or text has changed, and rewrites the entry's own texture when the tint has.
 * EndFrame advances the counter that Faded stamps on entries and drops the idle ones. The textures
 * belong to the renderer, so this object must go before it does.
 */
#include "platform/desktop/SdlFadedTexts.h"

#include <functional>

namespace platform {

namespace {

/// Copies not asked for for this many frames are let go.
constexpr std::int64_t KeepFrames = 120;

// Serves to compare tints: r 255, g 128, b 0, a 64 gives 0x40ff8000.
std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return std::uint32_t(a) << 24 | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
}

}  // namespace

SdlFadedTexts::~SdlFadedTexts() {
    for (auto& [key, entry] : entries_) {
        Release(entry);
    }
}

// Clearing hasWritten matters because a new texture has undefined contents: with an unchanged
// tint, Faded would otherwise return it unwritten.
void SdlFadedTexts::Release(Entry& entry) {
    if (entry.faded) {
        SDL_DestroyTexture(entry.faded);
        entry.faded = nullptr;
    }
    entry.hasWritten = false;
}

// Asks the renderer once and keeps the answer as 0 or 1; a failed query counts as no. Render
// targets are required because ReadPixels draws into one.
bool SdlFadedTexts::Wanted() {
    if (wanted_ < 0) {
        SDL_RendererInfo info{};
        wanted_ = SDL_GetRendererInfo(renderer_, &info) == 0 &&
                  (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                  (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
    return wanted_ == 1;
}

bool SdlFadedTexts::ReadPixels(SDL_Texture* texture, int width, int height,
                               std::vector<std::uint32_t>& out) {
    // SDL reads pixels back from a render target, not from a texture, so the text is first drawn
    // into this one.
    SDL_Texture* scratch = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scratch) {
        return false;
    }
    // What reading changes, put back afterwards: a texture target forgets the clip.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    const SDL_bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    Uint8 cr = 0, cg = 0, cb = 0, ca = 0;
    SDL_GetRenderDrawColor(renderer_, &cr, &cg, &cb, &ca);
    SDL_BlendMode drawMode = SDL_BLENDMODE_NONE, textureMode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer_, &drawMode);
    SDL_GetTextureBlendMode(texture, &textureMode);
    Uint8 mr = 255, mg = 255, mb = 255, ma = 255;
    SDL_GetTextureColorMod(texture, &mr, &mg, &mb);
    SDL_GetTextureAlphaMod(texture, &ma);

    bool ok = SDL_SetRenderTarget(renderer_, scratch) == 0;
    if (ok) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Copied as it is, alpha and all.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        out.resize(std::size_t(width) * std::size_t(height));
        ok = SDL_RenderCopy(renderer_, texture, nullptr, nullptr) == 0 &&
             SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(),
                                  width * 4) == 0;
    }
    // The target goes back first, since switching it resets the clip. These steps run after a
    // failure too.
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetRenderDrawColor(renderer_, cr, cg, cb, ca);
    SDL_SetRenderDrawBlendMode(renderer_, drawMode);
    SDL_SetTextureBlendMode(texture, textureMode);
    SDL_SetTextureColorMod(texture, mr, mg, mb);
    SDL_SetTextureAlphaMod(texture, ma);
    SDL_DestroyTexture(scratch);
    return ok;
}

SDL_Texture* SdlFadedTexts::Faded(const void* owner, int slot, SDL_Texture* white,
                                  const std::string& text, int width, int height, std::uint8_t r,
                                  std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (!white || width <= 0 || height <= 0 || !Wanted()) {
        return nullptr;
    }
    // A new entry has a null white, which cannot equal the texture passed in, so its first call
    // takes the rebuilding path.
    Entry& entry = entries_[Key{owner, slot}];
    entry.lastFrame = frame_;
    // The text is compared as well because a freed texture's address can return for another text
    // of the same size.
    if (entry.white != white || entry.width != width || entry.height != height ||
        entry.text != text) {
        Release(entry);
        entry.white = white;
        entry.text = text;
        entry.width = width;
        entry.height = height;
        if (!ReadPixels(white, width, height, entry.pixels)) {
            // With white null the next call finds a mismatch and tries again.
            entry.white = nullptr;
            return nullptr;
        }
        entry.faded = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!entry.faded) {
            entry.white = nullptr;
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.faded, SDL_BLENDMODE_BLEND);
    }
    const std::uint32_t tint = Pack(r, g, b, a);
    if (entry.hasWritten && entry.written == tint) {
        return entry.faded;
    }
    void* locked = nullptr;
    int pitch = 0;
    // Locked memory need not hold the old picture, so the loop below writes every pixel, the empty
    // ones included.
    if (SDL_LockTexture(entry.faded, nullptr, &locked, &pitch) != 0) {
        return nullptr;
    }
    // As SDL's modulating blitter weighs a pixel: each channel times the tint's, over 255
    // (rounded down, which Over255 does without dividing).
    const auto Over255 = [](std::uint32_t t) { return (t + 1 + (t >> 8)) >> 8; };
    const std::uint32_t* from = entry.pixels.data();
    for (int y = 0; y < height; ++y) {
        // Rows are stepped in bytes by the pitch, which may exceed width * 4; the source pixels
        // are packed without gaps.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked) +
                                                     std::ptrdiff_t(y) * pitch);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = *from++;
            // Alpha 128 under a tint alpha of 128: 16384 becomes (16384 + 1 + 64) >> 8 = 64.
            const std::uint32_t pa = Over255((p >> 24) * a);
            if (pa == 0) {
                row[x] = 0;
                continue;
            }
            const std::uint32_t pr = Over255((p >> 16 & 0xff) * r);
            const std::uint32_t pg = Over255((p >> 8 & 0xff) * g);
            const std::uint32_t pb = Over255((p & 0xff) * b);
            row[x] = pa << 24 | pr << 16 | pg << 8 | pb;
        }
    }
    SDL_UnlockTexture(entry.faded);
    SDL_SetTextureColorMod(entry.faded, 255, 255, 255);
    SDL_SetTextureAlphaMod(entry.faded, 255);
    entry.written = tint;
    entry.hasWritten = true;
    return entry.faded;
}

// Sweeps on every 60th frame, so an idle entry outlives KeepFrames by up to a minute's worth of
// ticks at one per second: one last asked for in frame 0 passes at 120 (0 < 0 fails) and goes at
// 180 (0 < 60).
void SdlFadedTexts::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) {
        return;
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastFrame < frame_ - KeepFrames) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
