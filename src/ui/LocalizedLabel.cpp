/*
 * Connects a scene label to the localized-text code. Awake finds the label, then hands the
 * localizer the key and an adapter through which it can read, write and measure that label;
 * without a label it stops before the localizer is started.
 */
#include "ui/LocalizedLabel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"

namespace {
// GetText returns a reference, so its empty answer needs a string that outlives the call.
const std::string NoText;
}

void LocalizedLabel::Awake() {
    adapter_.label = GetComponent<engine::Label>();
    if (!adapter_.label) {
        return;
    }
    localizer_.m_tag = key_;
    localizer_.Awake(&adapter_);
}

const std::string& LocalizedLabel::Adapter::GetText() const {
    return label ? label->text() : NoText;
}

void LocalizedLabel::Adapter::SetText(std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

void LocalizedLabel::Adapter::SetFont(std::string_view fontName) {
    if (label) {
        label->fontName = std::string(fontName);
    }
}

float LocalizedLabel::Adapter::Width() const {
    auto* rect = label ? label->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->Size().x : 0.0f;
}

float LocalizedLabel::Adapter::MeasureText(std::string_view text) const {
    // Count code points, not bytes: Arabic letters take two bytes each.
    int glyphs = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped.
        if ((c & 0xC0) != 0x80) {
            ++glyphs;
        }
    }
    // Ten characters at font size 20 give 10 × 20 × 0.55 = 110.
    return float(glyphs) * float(label ? label->fontSize() : 28) * 0.55f;
}
