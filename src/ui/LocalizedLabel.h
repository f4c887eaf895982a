#pragma once

#include <string>
#include <string_view>

#include "core/ILocalizedLabel.h"
#include "core/i18n.h"
#include "platform/engine/Component.h"

namespace engine {
class Label;
}

/// A scene label filled from the language table when it is created: put it beside a Label and
/// give it the text's key.
class LocalizedLabel : public engine::Component {
public:
    explicit LocalizedLabel(std::string key = {}) : key_(std::move(key)) {}
    void Awake() override;
    /// Fills the label again (after the language changed).
    void Refresh() { localizer_.ChangeTextByFormat(); }
    const std::string& key() const { return key_; }

private:
    /// Lets the localized-text code read and write the engine's label.
    class Adapter final : public ILocalizedLabel {
    public:
        engine::Label* label = nullptr;
        const std::string& GetText() const override;
        void SetText(std::string_view text) override;
        void SetFont(std::string_view fontName) override;
        float Width() const override;
        /// An estimate from the font size: the engine has no font metrics of its own.
        float MeasureText(std::string_view text) const override;
    };

    std::string key_;
    Adapter adapter_;
    i18n localizer_;
};
