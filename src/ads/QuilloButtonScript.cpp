/*
 * Polls the offerwall on each update and lets the button be pressed only while its placement has
 * content; a click passes the same placement name to QuilloManager.
 */
#include "ads/QuilloButtonScript.h"

#include "ads/QuilloManager.h"
#include "core/ConfigFileMgr.h"

void QuilloButtonScript::Start() {
    RefreshLanguage();
}

void QuilloButtonScript::RefreshLanguage() {
    if (engine::Label* caption = FreeText.Get()) {
        caption->SetText(ConfigFileMgr::DeviceLanguage() == "German" ? "Frei" : "Free");
    }
}

void QuilloButtonScript::Update(float) {
    QuilloManager* manager = QuilloManager::Instance.Get();
    engine::Button* b = button.Get();
    if (!b) {
        return;
    }
    // Asking also requests a connection when there is none yet; without a manager the button is
    // disabled.
    const bool ready = manager && manager->IsContentReady(PlacementName);
    if (b->interactable != ready) {
        b->interactable = ready;
    }
}

void QuilloButtonScript::OnClickShowQuillo() {
    if (QuilloManager* manager = QuilloManager::Instance.Get()) {
        manager->ShowQuilloPlacement(PlacementName);
    }
}
