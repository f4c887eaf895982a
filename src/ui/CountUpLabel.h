#pragma once

#include <string>

#include "core/BigNumber.h"
#include "platform/engine/Component.h"

/// Makes the coin balance count up to a gain instead of jumping to it. The HUD writes the
/// balance into the label as always; each frame this component eases the figure it shows from
/// the old balance to the new one over CountSeconds, writing the text only when the shown
/// figure changes. A payment (a lower balance) shows at once. Put it beside the coin Label.
class CountUpLabel : public engine::Component {
public:
    static constexpr float CountSeconds = 0.6f;

    void Start() override;
    void Update(float dt) override;
    /// Writes a figure still waiting to be written.
    void OnDisable() override;
    /// The figure shown now.
    const BigNumber& shown() const { return shown_; }

private:
    /// Writes the shown figure into the label when it reads differently; while nobody can look
    /// before another frame, only notes that it is to be written.
    void Show(bool evenUnseen = false);

    BigNumber shown_;
    BigNumber from_;
    BigNumber target_;
    float elapsed_ = CountSeconds;
    std::string text_;
    bool unwritten_ = false;
};
