/*
 * Asks the affordability question every frame but touches the shade and price colour only when the
 * answer changes.
 */
#include "ui/AffordabilityMark.h"

void AffordabilityMark::Update(float) {
    const int now = !affordable || affordable() ? 1 : 0;
    if (now == shown_) {
        return;
    }
    shown_ = now;
    if (engine::GameObject* s = shade.Get(); s && s->activeSelf() != (now == 0)) {
        s->SetActive(now == 0);
    }
    if (engine::Label* label = price.Get()) {
        label->SetColor(now ? PayableColour : ShortColour);
    }
}
