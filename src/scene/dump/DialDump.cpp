/*
 * Reports the dial window to the state dump by combining what the view holds, what its labels show
 * and what is stored for the user.
 */
#include "scene/dump/DialDump.h"

#include <string>

#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "ui/DialView.h"

namespace {

// An unset label gives an empty string, the same as a label without text.
std::string LabelText(const engine::Handle<engine::Label>& label) {
    return label ? label->text() : std::string();
}

bool Shown(const engine::Handle<engine::Label>& label) {
    return label && label->gameObject().activeInHierarchy();
}

}  // namespace

// Without the window or its DialView, both JSON arguments stay untouched, so "dial" may be
// missing. An existing but closed window is still dumped in full; only its entry in `windows`
// depends on being open. The stored spin sector is one higher than the index, so a stored 1 is
// reported as pendingSector 0 and a stored 0 as -1.
void DumpDial(engine::Scene& scene, nlohmann::json& out, nlohmann::json& windows) {
    engine::GameObject* window = scene.Find("Canvas/DialView");
    auto* view = window ? window->GetComponent<DialView>() : nullptr;
    if (!view) {
        return;
    }
    const bool open = window->activeInHierarchy();
    if (open) {
        windows.push_back("dialView");
    }
    nlohmann::json sectors = nlohmann::json::array();
    float angle = 0;
    // Without a wheel image the angle stays 0 and the sector list stays empty.
    if (engine::UiImage* wheel = view->imgPiece.Get()) {
        angle = wheel->transform().localEulerAngles().z;
        for (int i = 0; i < DialView::Sectors; ++i) {
            // Relies on the wheel's first children being the sectors in order, each with its label
            // on its own first child. A missing label adds an empty string, so later entries keep
            // their index.
            engine::GameObject* sector = wheel->gameObject().GetChild(std::size_t(i));
            engine::GameObject* text = sector ? sector->GetChild(0) : nullptr;
            auto* label = text ? text->GetComponent<engine::Label>() : nullptr;
            sectors.push_back(label ? label->text() : std::string());
        }
    }
    nlohmann::json lastPrize = nullptr;
    // A negative or too large sector leaves lastPrize as null instead of indexing outside the
    // config list.
    if (view->lastSector >= 0 && view->lastSector < int(DataManager::DialConfigList.size())) {
        const ConfigRow& row = DataManager::DialConfigList[std::size_t(view->lastSector)];
        lastPrize = {{"sector", view->lastSector},
                     {"RewardType", row.At("RewardType")},
                     {"RewardNum", row.At("RewardNum")},
                     {"Time", row.At("Time")}};
    }
    // The stored values are what a restart would see; the view's are what the window shows.
    out["dial"] = {{"open", open},
                   {"adsCount", view->adsCount},
                   {"storedAdsCount", ManagerUserInfo::GetIntDataByKey("DialAdsCount")},
                   {"storedAdsTime", ManagerUserInfo::GetLongDataByKey("DialAdsTime")},
                   {"adsCountText", LabelText(view->adsCountText)},
                   {"adsCountShown", Shown(view->adsCountText)},
                   {"adsBtnShown", view->adsBtn && view->adsBtn->gameObject().activeInHierarchy()},
                   {"nextFreeTime", LabelText(view->nextFreeTime)},
                   {"nextFreeTimeShown", Shown(view->nextFreeTime)},
                   {"isRotate", view->isRotate},
                   {"rotateAngle", view->rotateAngle},
                   {"wheelAngle", angle},
                   {"sectors", std::move(sectors)},
                   {"pendingSector", ManagerUserInfo::GetIntDataByKey(DialView::SpinSectorKey) - 1},
                   {"lastPrize", std::move(lastPrize)},
                   {"showBannerTypes", view->showBannerTypes}};
}
