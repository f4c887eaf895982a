#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"

/// Shows at a glance whether a price can be paid now: while the balance falls short, a shade
/// lies over the button's face and its price turns a pale red. It only marks; the button works
/// as before (a press without the coins says so). Put it on the button; the builder sets the
/// references and the question.
class AffordabilityMark : public engine::Component {
public:
    /// Shown while the price cannot be paid; drawn over the face, under the price and icon.
    engine::Handle<engine::GameObject> shade;
    engine::Handle<engine::Label> price;
    /// Whether the price can be paid now; asked every frame. Unset counts as yes.
    std::function<bool()> affordable;

    /// The price's colour while it can be paid, and while it cannot.
    static constexpr engine::Color PayableColour{1, 1, 1, 1};
    static constexpr engine::Color ShortColour{1, 0.72f, 0.66f, 1};

    void Update(float dt) override;
    /// What the mark shows now (after the last frame).
    bool showsAffordable() const { return shown_ != 0; }

private:
    int shown_ = -1;
};
