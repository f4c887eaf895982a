#pragma once

#include <string>
#include <string_view>

/// What the localized-text code needs of a text label: its text, its font and, for Arabic line
/// wrapping, its width and a way to measure a text in its font. The engine's label is wired to
/// this through a small adapter.
class ILocalizedLabel {
public:
    virtual ~ILocalizedLabel() = default;
    virtual const std::string& GetText() const = 0;
    virtual void SetText(std::string_view text) = 0;
    /// Sets the label's font by resource name ("arabicfont").
    virtual void SetFont(std::string_view fontName) = 0;
    /// The width available to the text, in pixels.
    virtual float Width() const = 0;
    /// The width of a one-line text in the label's font, in pixels.
    virtual float MeasureText(std::string_view text) const = 0;
};
