/*
 * Polls the settings store every frame and turns a change of its save outcome into a message
 * strip. Update compares the outcome with the last one shown, so Show runs once per change. A
 * failure leaves the strip up, while a return to None starts the countdown that hides it.
 */
#include "ui/SaveNoticeView.h"

#include "core/ConfigFileMgr.h"
#include "platform/services/Services.h"

using Problem = platform::ISettingsStore::SaveProblem;

std::string SaveNoticeView::KeyOf(Problem problem) {
    switch (problem) {
        case Problem::DiskFull:
            return "SaveFailedDiskFull";
        case Problem::ReadOnly:
            return "SaveFailedReadOnly";
        case Problem::Failed:
            return "SaveFailed";
        case Problem::None:
            break;
    }
    return "";
}

void SaveNoticeView::Update(float dt) {
    // Reading the store's last outcome is a field read, not a stored setting.
    const Problem now = platform::Services::Get<platform::ISettingsStore>().Problem();
    if (now != shown_) {
        const bool recovered = now == Problem::None;
        shown_ = now;
        Show(recovered ? "SaveWorksAgain" : KeyOf(now));
        // A new failure sets the countdown to 0, so a recovery message's timer cannot hide the
        // failure that follows it.
        againLeft_ = recovered ? AgainSeconds : 0;
        return;
    }
    if (againLeft_ > 0 && (againLeft_ -= dt) <= 0) {
        if (engine::GameObject* strip = panel.Get()) {
            strip->SetActive(false);
        }
    }
}

void SaveNoticeView::Show(const std::string& key) {
    if (engine::Label* label = text.Get()) {
        label->SetText(ConfigFileMgr::GetContentByKey(key).value_or(key));
    }
    if (engine::GameObject* strip = panel.Get()) {
        strip->SetActive(true);
    }
}
