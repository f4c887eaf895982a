/*
 * Turns styled text into textures and keeps them for reuse. Render looks in the cache first; on a
 * miss it gets a font, folds characters the font lacks, lays out the lines, draws them and stores
 * the texture under the text and style. Measure folds in the same way, so widths match what is
 * drawn. Fonts read from file bytes held in memory, and a list ordered by last use decides which
 * texture is dropped when the cache is full.
 */
#include "platform/desktop/SdlText.h"

#include <cstdio>

namespace platform {

namespace {

/// Full-width punctuation and letters (U+FF01–U+FF5E, "：" in the game's texts) that the font
/// cannot draw become their ASCII twins, so a player reads a colon instead of an empty box.
/// Texts without them are handed back untouched.
std::string_view FoldFullWidth(std::string_view text, TTF_Font* font, std::string& scratch) {
    // U+FF01–U+FF3F are EF BC 81–BF, U+FF40–U+FF5E are EF BD 80–9E.
    const auto fullWidthAt = [&](size_t i) {
        if (i + 2 >= text.size() || static_cast<unsigned char>(text[i]) != 0xEF) {
            return 0u;
        }
        const auto b1 = static_cast<unsigned char>(text[i + 1]);
        const auto b2 = static_cast<unsigned char>(text[i + 2]);
        if (b1 == 0xBC && b2 >= 0x81 && b2 <= 0xBF) {
            // The colon U+FF1A is EF BC 9A: 0xFF00 + (0x9A - 0x80) = 0xFF1A.
            return 0xFF00u + (b2 - 0x80u);
        }
        if (b1 == 0xBD && b2 >= 0x80 && b2 <= 0x9E) {
            return 0xFF40u + (b2 - 0x80u);
        }
        return 0u;
    };
    bool any = false;
    // Stepping byte by byte cannot match inside another character, since EF is never a
    // continuation byte in UTF-8.
    for (size_t i = 0; i + 2 < text.size() && !any; ++i) {
        const unsigned code = fullWidthAt(i);
        any = code != 0 && !TTF_GlyphIsProvided32(font, code);
    }
    if (!any) {
        return text;
    }
    scratch.clear();
    for (size_t i = 0; i < text.size();) {
        const unsigned code = fullWidthAt(i);
        if (code != 0 && !TTF_GlyphIsProvided32(font, code)) {
            // U+FF01 pairs with 0x21, so the colon gives 0xFF1A - 0xFF01 + 0x21 = 0x3A. The three
            // bytes become one.
            scratch += char(code - 0xFF01u + 0x21u);
            i += 3;
        } else {
            scratch += text[i++];
        }
    }
    return scratch;
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, const ITextShaper* shaper, size_t maxEntries,
                 std::string fontFolder)
    : renderer_(renderer),
      shaper_(shaper),
      maxEntries_(maxEntries),
      folder_(std::move(fontFolder)) {
    faces_["arabicfont"] = "DejaVuSans.ttf";
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        return;
    }
    ok_ = Font(20, false) != nullptr && Font(20, true) != nullptr;
}

// Fonts close before the bytes they read from are freed. The renderer must still exist here,
// because destroying an SDL renderer frees its textures too.
SdlText::~SdlText() {
    for (auto& [key, entry] : cache_) {
        SDL_DestroyTexture(entry.text.texture);
    }
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    for (auto& [path, file] : files_) {
        SDL_free(file.bytes);
    }
}

// Set a face before rendering texts with it: the cache key holds the face's name, not its file, so
// a cached text keeps its old look.
void SdlText::SetFace(std::string face, std::string fileName) {
    faces_[std::move(face)] = std::move(fileName);
}

std::string SdlText::FontFile(std::string_view face, bool bold) const {
    if (const auto named = faces_.find(face); named != faces_.end()) {
        return folder_ + "/" + named->second;
    }
    return folder_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

TTF_Font* SdlText::Font(int size, bool bold, std::string_view face) {
    std::string path = FontFile(face, bold);
    auto key = std::make_pair(std::move(path), size);
    const auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        return it->second;
    }
    auto file = files_.find(key.first);
    if (file == files_.end()) {
        LoadedFile read;
        read.bytes = SDL_LoadFile(key.first.c_str(), &read.size);
        // A failed read is stored as well, with null bytes, so a missing file is not looked for
        // again on every call.
        file = files_.emplace(key.first, read).first;
    }
    if (!file->second.bytes) {
        return nullptr;
    }
    // The 1 lets TTF_CloseFont close this stream along with the font; the bytes behind it stay
    // with files_ and serve other sizes.
    SDL_RWops* source = SDL_RWFromConstMem(file->second.bytes, int(file->second.size));
    TTF_Font* font = source ? TTF_OpenFontRW(source, 1, size) : nullptr;
    if (font) {
        fonts_[key] = font;
    }
    return font;
}

float SdlText::Measure(std::string_view text, int size, bool bold, std::string_view face) {
    TTF_Font* font = Font(size, bold, face);
    if (!font || text.empty()) {
        return 0;
    }
    int w = 0, h = 0;
    std::string folded;
    TTF_SizeUTF8(font, std::string(FoldFullWidth(text, font, folded)).c_str(), &w, &h);
    return float(w);
}

std::vector<std::string> SdlText::Wrap(std::string_view text, int size, bool bold, float maxWidth,
                                       std::string_view face) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= gives the empty line after a final break its place: "a\n" becomes "a" and "", and an
    // empty text becomes one empty line.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        size_t pos = 0;
        while (pos <= paragraph.size()) {
            const size_t space = std::min(paragraph.find(' ', pos), paragraph.size());
            const std::string_view word = paragraph.substr(pos, space - pos);
            const std::string candidate =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            // The whole candidate is measured, spaces included. With maxWidth 100, if "one two" is
            // 90 wide and "one two three" 150, "one two" is finished and "three" starts the next
            // line. A maxWidth of 0 or less breaks only at newlines.
            if (!line.empty() && maxWidth > 0 && Measure(candidate, size, bold, face) > maxWidth) {
                lines.push_back(line);
                line = std::string(word);
            } else {
                line = candidate;
            }
            pos = space + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

int SdlText::LineHeight(int size, bool bold, std::string_view face) {
    TTF_Font* font = Font(size, bold, face);
    return font ? TTF_FontLineSkip(font) : size;
}

bool SdlText::NeedsShaping(std::string_view text) {
    // Arabic letters U+0621–U+064A are D8 A1 … D9 8A in UTF-8. A text that already holds the
    // presentation forms (U+FB50–U+FEFF, EF AD … EF BB) was shaped by the game and is in visual
    // order: shaping it again would turn it back to front.
    bool letters = false;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        // Full-width characters begin EF BC or EF BD, outside this range, so they do not stop the
        // scan.
        if (c == 0xEF && next >= 0xAD && next <= 0xBB) {
            return false;
        }
        if ((c == 0xD8 && next >= 0xA1) || (c == 0xD9 && next <= 0x8A)) {
            letters = true;
        }
    }
    return letters;
}

const RenderedText* SdlText::Render(std::string_view text, const TextStyle& style) {
    if (text.empty()) {
        return nullptr;
    }
    // The key uses the text as given, before folding and shaping, so a hit skips that work. "Hi"
    // in the default style becomes "Hi", the separator 0x1f, then "28|0|ffffffff|0.0|0" and an
    // empty face.
    key_.assign(text);
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "\x1f%d|%d|%02x%02x%02x%02x|%.1f|%d", style.size,
                  style.bold ? 1 : 0, style.colour.r, style.colour.g, style.colour.b,
                  style.colour.a, double(style.wrapWidth), int(style.align));
    key_ += suffix;
    key_.append(style.face);
    const auto hit = cache_.find(key_);
    if (hit != cache_.end()) {
        // Splicing moves the list node without copying it, so the entry's age iterator stays
        // valid.
        ages_.splice(ages_.begin(), ages_, hit->second.age);
        return &hit->second.text;
    }
    TTF_Font* font = Font(style.size, style.bold, style.face);
    if (!font) {
        return nullptr;
    }
    std::string folded;
    // From here text may point into folded, which must therefore live until the layout is done.
    text = FoldFullWidth(text, font, folded);
    std::string laidOut;
    const auto measure = [&](std::string_view s) {
        return Measure(s, style.size, style.bold, style.face);
    };
    if (shaper_ && NeedsShaping(text)) {
        laidOut = style.wrapWidth > 0
                      ? shaper_->FixWithLineWrapping(text, 0, style.wrapWidth, measure)
                      : shaper_->Fix(text, 0);
    } else if (style.wrapWidth > 0) {
        for (const std::string& line :
             Wrap(text, style.size, style.bold, style.wrapWidth, style.face)) {
            laidOut += laidOut.empty() ? line : "\n" + line;
        }
    } else {
        laidOut.assign(text);
    }
    // Alignment is a setting of the font, which texts of other styles share, so it is set before
    // each drawing.
    TTF_SetFontWrappedAlign(font, style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_LEFT);
    // The lines are already broken; width 0 makes SDL_ttf break only at newlines.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, laidOut.c_str(), style.colour, 0);
    if (!surface) {
        return nullptr;
    }
    ++renders_;
    RenderedText rendered;
    rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    rendered.width = surface->w;
    rendered.height = surface->h;
    SDL_FreeSurface(surface);
    if (rendered.texture) {
        SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
    }
    // Room is made before inserting: with a limit of 256, the 257th text first drops the one
    // unused longest, and pointers Render gave out for it end here. The check on ages_ stops the
    // loop when the limit is 0.
    while (cache_.size() >= maxEntries_ && !ages_.empty()) {
        const auto oldest = cache_.find(ages_.back());
        SDL_DestroyTexture(oldest->second.text.texture);
        cache_.erase(oldest);
        ages_.pop_back();
    }
    // The list and the map must hold the same keys, since eviction looks up the list's last key
    // without checking that it was found.
    ages_.push_front(key_);
    auto& entry = cache_[key_];
    entry.text = rendered;
    entry.age = ages_.begin();
    return &entry.text;
}

}  // namespace platform
