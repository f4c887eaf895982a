#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

/// Faded copies of rendered texts for SDL's software renderer. A text fading in or out is
/// rendered once in white and shown at a new alpha every frame; copied with a colour and alpha
/// modulation, SDL blends it through its slowest blitter, several times the cost of a plain
/// blended copy. Here the white text's pixels are read once, and each frame they are written
/// tinted and faded into a texture of the text's own, which is then copied without modulation
/// and takes SDL's fast blender. A text and its drop shadow each have one.
class SdlFadedTexts {
public:
    explicit SdlFadedTexts(SDL_Renderer* renderer) : renderer_(renderer) {}
    SdlFadedTexts(const SdlFadedTexts&) = delete;
    SdlFadedTexts& operator=(const SdlFadedTexts&) = delete;
    ~SdlFadedTexts();

    /// Whether the renderer is SDL's software one, where baking the fade pays.
    bool Wanted();
    /// The texture showing `white` (a rendered white text of width × height pixels, the text
    /// `text` for owner `owner`) with its colours multiplied by tint's and its alpha by tint's
    /// alpha, the way a modulated copy would blend it. Null if it could not be made (the caller
    /// then copies `white` modulated). `slot` tells a text (0) from its shadow (1). The texture
    /// is the owner's until the next call for the same owner and slot.
    SDL_Texture* Faded(const void* owner, int slot, SDL_Texture* white, const std::string& text,
                       int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                       std::uint8_t a);
    /// Ends a frame: copies not asked for for a while are let go.
    void EndFrame();
    std::size_t Entries() const { return entries_.size(); }

private:
    struct Entry {
        SDL_Texture* white = nullptr;
        std::string text;
        int width = 0, height = 0;
        /// The white text's pixels, ARGB8888.
        std::vector<std::uint32_t> pixels;
        SDL_Texture* faded = nullptr;
        std::uint32_t written = 0;  // the tint now in `faded`, if hasWritten
        bool hasWritten = false;
        std::int64_t lastFrame = 0;
    };
    struct Key {
        const void* owner = nullptr;
        int slot = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<const void*>()(key.owner) * 2 + std::size_t(key.slot);
        }
    };
    /// Reads the pixels of a texture (width × height) into `out`, leaving the renderer's
    /// target, clip and drawing state as they were.
    bool ReadPixels(SDL_Texture* texture, int width, int height, std::vector<std::uint32_t>& out);
    static void Release(Entry& entry);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::int64_t frame_ = 0;
    int wanted_ = -1;  // not yet asked
};

}  // namespace platform
