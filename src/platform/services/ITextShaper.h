#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// Right-to-left shaping for Arabic script: joins letters into their contextual forms and puts
/// each line into visual order, so that a left-to-right text renderer draws it correctly.
class ITextShaper {
public:
    static constexpr std::string_view ServiceName = "text shaper";
    virtual ~ITextShaper() = default;
    /// The plain correction of a UTF-8 text, line by line. digitFormat 0 keeps Western digits,
    /// 1 turns them into Arabic-Indic digits.
    virtual std::string Fix(std::string_view text, int digitFormat) const = 0;
    /// The correction after line breaking: text is broken into lines no wider than maxWidth
    /// (measured by the given width function, in pixels), then each line is shaped and
    /// reordered on its own.
    virtual std::string FixWithLineWrapping(
        std::string_view text, int digitFormat, float maxWidth,
        const std::function<float(std::string_view)>& measure) const = 0;
};

}  // namespace platform
