/*
 * Finds the HUD once and, through its handles, reads three progress windows, writing a JSON
 * section for each whose view component is present. A closed window keeps its section with "open"
 * set to false, so a missing key means the object or its component was not there. Unset labels and
 * images become empty or zero values.
 */
#include "scene/dump/LevelUpDump.h"

#include "game/ManagerUserInfo.h"
#include "ui/BuildingUnlockVIew.h"
#include "ui/CanvasManager.h"
#include "ui/CongratulationWindowView.h"
#include "ui/LevelUpView.h"

namespace {

std::string Text(const engine::Handle<engine::Label>& label) {
    return label ? label->text() : std::string();
}

float Fill(const engine::Handle<engine::UiImage>& image) {
    return image ? image->fillAmount() : 0.0f;
}

bool IsOpen(const engine::GameObject* window) {
    return window && window->activeInHierarchy();
}

}  // namespace

void DumpLevelUpWindows(engine::Scene& scene, nlohmann::json& out) {
    auto* hud = scene.FindObjectOfType<CanvasManager>();
    if (!hud) {
        return;
    }
    engine::GameObject* unlock = hud->buildingUnlock.Get();
    if (auto* view = unlock ? unlock->GetComponent<BuildingUnlockVIew>() : nullptr) {
        out["unlockView"] = {{"open", IsOpen(unlock)},
                             {"name", Text(view->name)},
                             {"speed", Fill(view->progressSpeed)},
                             {"earnings", Fill(view->progressIncome)},
                             {"isShowLvUp", view->isShowLvUp},
                             {"uplv", view->uplv},
                             {"isShowCon", view->isShowCon}};
    }
    engine::GameObject* levelUp = hud->lvUpView.Get();
    if (auto* view = levelUp ? levelUp->GetComponent<LevelUpView>() : nullptr) {
        nlohmann::json slots = nlohmann::json::array();
        // Slot i goes with milestone i. A missing slot or label still gives a row, with an empty
        // label, so row positions match lvReward.
        for (int i = 0; i < int(view->lvReward.size()); ++i) {
            const int m = view->Milestone(i);
            engine::GameObject* slot = view->lvReward[std::size_t(i)].Get();
            // The label is read from the child at index 1, so reordering a slot's children changes
            // what is reported.
            engine::GameObject* label = slot ? slot->GetChild(1) : nullptr;
            auto* text = label ? label->GetComponent<engine::Label>() : nullptr;
            // Any nonzero value stored under the milestone's reward key counts as taken.
            slots.push_back(
                {{"label", text ? text->text() : ""},
                 {"milestone", m},
                 {"taken", ManagerUserInfo::GetIntDataByKey(LevelUpView::RewardKey(m)) != 0}});
        }
        out["levelUpView"] = {{"open", IsOpen(levelUp)},      {"level", view->level},
                              {"lvText", Text(view->lvText)}, {"progress", Fill(view->progress)},
                              {"isShowCon", view->isShowCon}, {"slots", std::move(slots)}};
    }
    engine::GameObject* notice = hud->congratulationView.Get();
    if (auto* view = notice ? notice->GetComponent<CongratulationWindowView>() : nullptr) {
        // An icon without a sprite gives an empty path, since both are checked before the path is
        // read.
        out["congratulation"] = {
            {"open", IsOpen(notice)},
            {"text", Text(view->des)},
            {"icon", view->icon && view->icon->sprite() ? view->icon->sprite()->path : ""},
            {"hasCallback", bool(view->callback)}};
    }
}
