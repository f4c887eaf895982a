#pragma once

#include <string>

#include "game/NorvaneHelper.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"

/// The offerwall's entry button on the HUD: usable while the offers are ready, it opens them.
class QuilloButtonScript : public NorvaneHelper {
public:
    std::string PlacementName = "Offerwall";
    engine::Handle<engine::Label> FreeText;
    engine::Handle<engine::Button> button;

    void Start() override;
    void Update(float dt) override;
    void OnClickShowQuillo();
    void RefreshLanguage();
};
