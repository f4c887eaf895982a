#pragma once

#include "game/NorvaneHelper.h"
#include "platform/engine/Button.h"
#include "platform/engine/RectTransform.h"

class Guide;

/// One speech panel of the tutorial: the coach (`npcBtn`) and the speech bubble (`messageBtn`),
/// both buttons that pass the panel's step number to the tutorial layer. The panel pops in when
/// shown; while `isShowAnimation` is set its buttons take presses only once it stands. Object
/// references are set by the scene builder.
class UIGuideNpc : public NorvaneHelper {
public:
    /// Seconds the panel takes to pop in.
    static constexpr float AppearSeconds = 0.35f;

    engine::Handle<engine::Button> npcBtn;
    engine::Handle<engine::Button> messageBtn;
    bool isShowAnimation = true;
    /// The step number both buttons pass on (0 to 5 in panel order).
    int step = 0;
    /// The layer the panel belongs to.
    engine::Handle<Guide> guide;

    void OnEnable() override;
    void Update(float dt) override;

    /// Both buttons: disables them and passes `step` to the layer.
    void NpcClicked(int clickedStep);
    /// Makes both buttons pressable.
    void SetClickedEnable();
    /// Both buttons take presses exactly when the panel has no appear animation.
    void SetClickedUnEnable();
    /// The panel has been tapped: it leaves the screen.
    void NpcDismiss();

private:
    void SetButtons(bool interactable);
    float shownFor_ = 0;
    bool standing_ = false;
};
