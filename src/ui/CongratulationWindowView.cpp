#include "ui/CongratulationWindowView.h"

#include "core/i18n.h"
#include "platform/engine/RectTransform.h"
#include "ui/ViewText.h"

namespace {

void SetIconSize(const engine::Handle<engine::UiImage>& image, float w, float h) {
    if (auto* picture = image.Get()) {
        if (auto* rect = picture->gameObject().GetComponent<engine::RectTransform>()) {
            rect->SetSizeDelta({w, h});
        }
    }
}

}  // namespace

void CongratulationWindowView::OnEnable() {
    type = 0;
    view_text::SetShown(commonReward, true);
    view_text::SetShown(specialOfferObj, false);
    SetIconSize(icon, 180, 200);
}

void CongratulationWindowView::OnDisable() {
    // A scene being torn down closes nothing the player chose to close.
    if (gameObject().IsDestroyQueued() || !callback) {
        return;
    }
    // The callback may open another notice; it runs on a copy so that replacing it is safe.
    auto action = callback;
    action(1);
}

void CongratulationWindowView::InitWithIcon(std::string_view sp, std::string_view description,
                                            float w, float y, bool hasFrame,
                                            std::function<void(int)> action) {
    if (auto* picture = icon.Get()) {
        picture->SetSprite(sp);
    }
    if (auto* label = des.Get()) {
        label->SetText(description);
        if (auto font = i18n::GetTextFont()) {
            label->fontName = *font;
        }
    }
    SetIconSize(icon, w, y);
    view_text::SetShown(frameIcon, hasFrame);
    view_text::SetShown(effectObj, true);
    callback = std::move(action);
}

void CongratulationWindowView::Close() {
    gameObject().SetActive(false);
}
