#pragma once

#include "platform/services/ITextShaper.h"

namespace platform {

/// Arabic shaping and bidirectional reordering with GNU FriBidi. Each line is handled on its
/// own: embedding levels (the paragraph direction taken from its first strong letter), Arabic
/// joining, shaping into presentation forms, then reordering into visual order.
class FribidiTextShaper final : public ITextShaper {
public:
    std::string Fix(std::string_view text, int digitFormat) const override;
    std::string FixWithLineWrapping(
        std::string_view text, int digitFormat, float maxWidth,
        const std::function<float(std::string_view)>& measure) const override;

    /// One line, shaped and reordered (no line breaks inside).
    static std::string FixLine(std::string_view line, int digitFormat);
};

}  // namespace platform
