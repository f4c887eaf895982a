/*
 * Sets a UI image's sprite by path and its clamped fill amount.
 */
#include "platform/engine/UiImage.h"

#include <algorithm>

#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

namespace engine {

void UiImage::SetSprite(std::string_view path) {
    SetSprite(&scene().resources().LoadSprite(path));
}

void UiImage::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Compared after clamping, so 1.5 on a full image changes nothing.
    if (amount != fillAmount_) {
        fillAmount_ = amount;
        Touch();
    }
}

}  // namespace engine
