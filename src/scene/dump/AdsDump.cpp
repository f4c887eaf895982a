/*
 * Gathers the ad state into one JSON object, reading static flags directly and looking up the
 * balloon and its page in the scene by name.
 */
#include "scene/dump/AdsDump.h"

#include "ads/AdsManagerScript.h"
#include "ads/CommonAdWindowView.h"
#include "game/DataManager.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/Animator.h"

nlohmann::json DumpAds(engine::Scene& scene) {
    nlohmann::json out;
    out["showing"] = AdsManagerScript::IsShowing();
    out["network"] = AdsManagerScript::ShowingNetwork();
    out["ready"] = AdsManagerScript::IsRewardedAdReady();
    out["isAd"] = PlaneGameManager::isAd;

    nlohmann::json balloon;
    // "flying" is left out when the scene has no such object, and is false when the object has no
    // Animator.
    if (engine::GameObject* object = scene.Find("Ballon")) {
        auto* animator = object->GetComponent<engine::Animator>();
        balloon["flying"] = animator && animator->GetBool("isShow");
    }
    balloon["interval"] = DataManager::ballonShowInterval;
    // "page" appears only if both the window and its view are found, so readers must allow for its
    // absence.
    if (engine::GameObject* page = scene.Find("Canvas/CommonAdWindow")) {
        if (auto* view = page->GetComponent<CommonAdWindowView>()) {
            balloon["page"] = {{"type", view->type},
                               {"price", view->priceDiamond.ToString()},
                               {"showBannerTypes", view->showBannerTypes}};
        }
    }
    out["balloon"] = std::move(balloon);
    return out;
}
