#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/services/ITextShaper.h"

namespace platform {

/// Where the lines of a text of several lines sit against each other.
enum class TextAlign { Left, Center, Right };

/// How a text is drawn. wrapWidth 0 keeps it on one line (apart from its own line breaks).
struct TextStyle {
    int size = 28;
    bool bold = false;
    SDL_Color colour{255, 255, 255, 255};
    float wrapWidth = 0;
    TextAlign align = TextAlign::Left;
    /// The typeface by the name a label gives it ("arabicfont"); empty or unknown names draw in
    /// DejaVu Sans (bold when asked). The name must outlive the call.
    std::string_view face;
};

/// A rendered text: a texture owned by SdlText, valid until the entry leaves the cache.
struct RenderedText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

/// Text through SDL2_ttf with DejaVu Sans, or the typeface a label names: "arabicfont" is a
/// face with the Arabic letters and their presentation forms (DejaVu Sans carries both). Rendered
/// texts are kept in a bounded cache keyed by text and style, so a label that does not change is
/// drawn from its texture every frame. Right-to-left texts go through the shaper (when one is
/// given) after line breaking.
class SdlText {
public:
    SdlText(SDL_Renderer* renderer, const ITextShaper* shaper = nullptr, size_t maxEntries = 256,
            std::string fontFolder = "/usr/share/fonts/truetype/dejavu");
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    /// Whether the fonts opened.
    bool Ok() const { return ok_; }
    /// Draws texts whose style names `face` from this font file (in the font folder).
    void SetFace(std::string face, std::string fileName);
    /// The font file a style draws from: its face's file, else DejaVu Sans (bold when asked).
    std::string FontFile(std::string_view face, bool bold) const;
    /// The width of one line of text in pixels.
    float Measure(std::string_view text, int size, bool bold, std::string_view face = {});
    /// The distance from one line to the next in pixels.
    int LineHeight(int size, bool bold, std::string_view face = {});
    /// Breaks a text into lines no wider than maxWidth at spaces (a word longer than a line
    /// stands alone); the text's own line breaks are kept.
    std::vector<std::string> Wrap(std::string_view text, int size, bool bold, float maxWidth,
                                  std::string_view face = {});
    /// The cached texture of a text, rendered on a miss. Null for an empty text.
    const RenderedText* Render(std::string_view text, const TextStyle& style);

    /// How many times a text was actually rendered (for tests and the frame statistics).
    int RenderCount() const { return renders_; }
    size_t CachedEntries() const { return cache_.size(); }

private:
    TTF_Font* Font(int size, bool bold, std::string_view face = {});
    /// Whether a text holds Arabic letters that nobody has shaped yet.
    static bool NeedsShaping(std::string_view text);

    SDL_Renderer* renderer_;
    const ITextShaper* shaper_;
    size_t maxEntries_;
    std::string folder_;
    bool ok_ = false;
    int renders_ = 0;
    /// Each font file read whole, once, for all its sizes: FreeType reads a font's glyphs in
    /// many small pieces, which from memory cost nothing and from a file a seek and a read
    /// each. The fonts read from these bytes until they are closed.
    struct LoadedFile {
        void* bytes = nullptr;  // SDL_LoadFile's (null if it could not be read), SDL_free'd
        size_t size = 0;
    };
    std::map<std::string, LoadedFile, std::less<>> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, std::string, std::less<>> faces_;
    struct Entry {
        RenderedText text;
        std::list<std::string>::iterator age;
    };
    std::list<std::string> ages_;  // most recently used first
    std::unordered_map<std::string, Entry> cache_;
    std::string key_;
};

}  // namespace platform
