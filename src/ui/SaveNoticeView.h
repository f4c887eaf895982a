#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Label.h"
#include "platform/services/ISettingsStore.h"

/// The strip that tells the player their progress is not being saved: while commits fail it
/// says why (a full disk, a read-only save), in the player's language, and stays up; once a
/// commit succeeds again it says so for AgainSeconds and goes. The settings store keeps the
/// writes waiting and tries again every second, so nothing of the game waits for this.
class SaveNoticeView : public engine::Component {
public:
    static constexpr float AgainSeconds = 4;

    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::Label> text;

    void Update(float dt) override;

    /// The language table's key for a problem ("" for none).
    static std::string KeyOf(platform::ISettingsStore::SaveProblem problem);

private:
    void Show(const std::string& key);

    platform::ISettingsStore::SaveProblem shown_ = platform::ISettingsStore::SaveProblem::None;
    float againLeft_ = 0;
};
