/*
 * Turns logical-order text into the order and letter forms in which it is drawn. FixLine does the
 * work on one line of code points; Fix applies it between line breaks, and FixWithLineWrapping
 * first breaks the text to a width and then fixes each resulting line. Wrapping has to come first,
 * because after reordering the start of a right-to-left sentence stands at the visual end and
 * would land on the wrong line.
 */
#include "platform/desktop/FribidiTextShaper.h"

#include <vector>

#include <fribidi.h>

namespace platform {
namespace {

constexpr FriBidiChar ArabicIndicZero = 0x0660;

std::vector<FriBidiChar> ToCodePoints(std::string_view utf8) {
    // UTF-8 never holds more code points than bytes, so this size is enough; it is cut to the real
    // count afterwards.
    std::vector<FriBidiChar> points(utf8.size() + 1);
    const FriBidiStrIndex count =
        fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                   static_cast<FriBidiStrIndex>(utf8.size()), points.data());
    points.resize(static_cast<std::size_t>(count));
    return points;
}

std::string ToUtf8(const std::vector<FriBidiChar>& points) {
    // A code point takes at most four bytes in UTF-8; FriBidi also writes a terminating zero.
    std::string out(points.size() * 4 + 1, '\0');
    const FriBidiStrIndex bytes =
        fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, points.data(),
                                   static_cast<FriBidiStrIndex>(points.size()), out.data());
    out.resize(static_cast<std::size_t>(bytes));
    return out;
}

// The flag passed to visit tells whether a break followed the piece: "a\n" gives "a" with true,
// then an empty piece with false. Empty text still gets one visit.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        visit(text.substr(start,
                          end == std::string_view::npos ? std::string_view::npos : end - start),
              end != std::string_view::npos);
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

}  // namespace

std::string FribidiTextShaper::FixLine(std::string_view line, int digitFormat) {
    std::vector<FriBidiChar> logical = ToCodePoints(line);
    const auto length = static_cast<FriBidiStrIndex>(logical.size());
    if (length == 0) {
        return std::string();
    }
    std::vector<FriBidiCharType> types(logical.size());
    std::vector<FriBidiBracketType> brackets(logical.size());
    std::vector<FriBidiLevel> levels(logical.size());
    std::vector<FriBidiArabicProp> joining(logical.size());

    fribidi_get_bidi_types(logical.data(), length, types.data());
    fribidi_get_bracket_types(logical.data(), length, types.data(), brackets.data());
    // ON leaves the paragraph direction to FriBidi, which writes the one it found back here for
    // the reordering below. A result of 0 means failure, and the line is returned as it came.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0) {
        return std::string(line);
    }
    // Joining and shaping depend on a letter's logical neighbours, so both must come before the
    // reordering.
    fribidi_get_joining_types(logical.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), length, joining.data(), logical.data());
    if (fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(),
                             logical.data(), nullptr) == 0) {
        return std::string(line);
    }
    // Digits are swapped only now, so the levels above were worked out from the ASCII digits. '7'
    // becomes 0x0660 + 7 = 0x0667; formats other than 1 leave the digits alone.
    if (digitFormat == 1) {
        for (FriBidiChar& point : logical) {
            if (point >= '0' && point <= '9') {
                point = ArabicIndicZero + (point - '0');
            }
        }
    }
    return ToUtf8(logical);
}

std::string FribidiTextShaper::Fix(std::string_view text, int digitFormat) const {
    std::string out;
    ForEachLine(text, [&](std::string_view line, bool hasBreak) {
        out += FixLine(line, digitFormat);
        if (hasBreak) {
            out += '\n';
        }
    });
    return out;
}

std::string FribidiTextShaper::FixWithLineWrapping(
    std::string_view text, int digitFormat, float maxWidth,
    const std::function<float(std::string_view)>& measure) const {
    // Lines are broken in logical order at spaces, so each visual line holds whole words; a
    // single word wider than the label gets a line of its own.
    std::vector<std::string> lines;
    ForEachLine(text, [&](std::string_view paragraph, bool) {
        std::string current;
        std::size_t start = 0;
        while (start <= paragraph.size()) {
            std::size_t end = paragraph.find(' ', start);
            if (end == std::string_view::npos) {
                end = paragraph.size();
            }
            const std::string_view word = paragraph.substr(start, end - start);
            std::string candidate =
                current.empty() ? std::string(word) : current + " " + std::string(word);
            // At 10 units per character and a maxWidth of 50, "aa bb cc" becomes "aa bb" (50 is
            // not over the limit) and "cc"; the space at the break is dropped. The measured text
            // is still unshaped and in logical order. Without a measure function nothing wraps.
            if (!current.empty() && measure && measure(candidate) > maxWidth) {
                lines.push_back(std::move(current));
                current = std::string(word);
            } else {
                current = std::move(candidate);
            }
            start = end + 1;
        }
        // Pushed even when empty, so blank lines survive.
        lines.push_back(std::move(current));
    });
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            out += '\n';
        }
        out += FixLine(lines[i], digitFormat);
    }
    return out;
}

}  // namespace platform
