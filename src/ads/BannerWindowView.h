#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

/// The HUD's gain banner: each time it is shown it plays for ShowSeconds and then hides itself
/// and its three gain icons. Several gains are shown two seconds apart, so one showing ends
/// just before the next begins.
class BannerWindowView : public engine::Component {
public:
    static constexpr float ShowSeconds = 1.8f;

    void OnEnable() override;
    /// Hides the banner and the icons, children 1, 2 and 3 of its first child.
    void HideBanner();

private:
    engine::Sequence Play();
};
