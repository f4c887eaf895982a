#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Graphic.h"

namespace engine {

/// A UI text in its element's rectangle. The renderer shapes and draws `text` with these
/// properties; it re-makes its texture only when version() changed.
class Label : public Graphic {
public:
    enum class Alignment {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight
    };

    Label() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string_view text) {
        if (text != text_) {
            text_ = text;
            Touch();
        }
    }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) {
        if (size != fontSize_) {
            fontSize_ = size;
            Touch();
        }
    }
    Alignment alignment = Alignment::Center;
    /// Break lines at the rectangle's width; otherwise one line that may overflow.
    bool wrap = true;
    /// Shrink the font until the text fits the rectangle.
    bool bestFit = false;
    /// A font by name, or "" for the default font.
    std::string fontName;

private:
    std::string text_;
    int fontSize_ = 28;
};

}  // namespace engine
