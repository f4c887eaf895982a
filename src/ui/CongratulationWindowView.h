#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/UiImage.h"

/// The shared reward notice: an icon and a text, opened through
/// CanvasManager::ShowCongratulationViewWithIcon by the windows that pay or unlock something.
/// Object references are set by the scene builder.
class CongratulationWindowView : public NorvaneHelper {
public:
    engine::Handle<engine::UiImage> icon;
    engine::Handle<engine::Label> des;
    /// Reset to 0 each time the notice is shown.
    int type = 0;
    engine::Handle<engine::GameObject> commonReward;
    engine::Handle<engine::GameObject> frameIcon;
    engine::Handle<engine::GameObject> specialOfferObj;
    engine::Handle<engine::GameObject> effectObj;
    /// Run with 1 when the notice closes; kept until the next InitWithIcon replaces it.
    std::function<void(int)> callback;
    /// Fixed English notes the notice was written with; never shown.
    static constexpr std::array<std::string_view, 6> desString = {
        "Congratulations!",         "You got a reward!",  "New feature unlocked!",
        "Thanks for your support!", "Keep merging dogs!", "See you soon!"};

    void OnEnable() override;
    void OnDisable() override;

    /// The icon shows `sp` at `w` × `y` canvas pixels, the text `description` (in the
    /// right-to-left font when that language is in use), the frame exactly when `hasFrame`.
    void InitWithIcon(std::string_view sp, std::string_view description, float w, float y,
                      bool hasFrame, std::function<void(int)> action);
    /// The close and OK buttons.
    void Close();
};
