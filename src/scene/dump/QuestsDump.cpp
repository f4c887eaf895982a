/*
 * Builds the quest section in two layers: first the task records, rank and daily gift from stored
 * data, which need no HUD, then the markers, button and window read through CanvasManager. The
 * lists of shown entries are added only while the window is active, so their keys are absent
 * otherwise. A record and its entry can be matched by task id.
 */
#include "scene/dump/QuestsDump.h"

#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "ui/CanvasManager.h"
#include "ui/QuestItemView.h"
#include "ui/QuestsView.h"

namespace {

// The tests run in a fixed order and the first match wins, so a task that is both a rank
// achievement and daily is reported as "rank".
const char* Kind(const ModelTask& task) {
    if (QuestItemView::IsRankAchievement(task)) {
        return "rank";
    }
    if (QuestItemView::IsDailyTask(task)) {
        return "daily";
    }
    return QuestItemView::IsQuest(task) ? "quest" : "other";
}

bool Shown(const engine::Handle<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

std::string LabelText(const engine::Handle<engine::Label>& label) {
    return label ? label->text() : std::string();
}

nlohmann::json Entries(const std::vector<QuestsView::ObjectRef>& entries) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& entry : entries) {
        auto* item = entry ? entry->GetComponent<QuestItemView>() : nullptr;
        // Entries without a view or a task are dropped, so a position in the result may differ
        // from the one in the window's list.
        if (!item || !item->info) {
            continue;
        }
        out.push_back(
            {{"id", item->info->TaskId},
             {"description", LabelText(item->descriptionText)},
             {"progress", LabelText(item->progressText)},
             {"reward", LabelText(item->RewardText)},
             {"rewardType", item->rewardType},
             {"claimShown", item->ClaimBtn && item->ClaimBtn->gameObject().activeSelf()}});
    }
    return out;
}

}  // namespace

nlohmann::json DumpQuests(engine::Scene& scene) {
    nlohmann::json records = nlohmann::json::array();
    for (const auto& task : DataManager::taskInfoList) {
        if (!task) {
            continue;
        }
        records.push_back({{"id", task->TaskId},
                           {"kind", Kind(*task)},
                           {"progress", task->CurAchieveNum},
                           {"target", task->NeedAchieveNum},
                           {"unitLevel", task->NeedBuildLv},
                           {"claimed", task->IsGet == 1},
                           {"claimable", QuestItemView::IsClaimable(*task)}});
    }
    nlohmann::json out = {
        {"records", std::move(records)},
        {"rank", DataManager::rank},
        {"dailyGiftTaken", ManagerUserInfo::GetIntDataByKey("IsGetDailyVipReward") == 1}};
    auto* hud = scene.FindObjectOfType<CanvasManager>();
    // Without a HUD the result ends here, with no "open" key at all rather than "open" set to
    // false.
    if (!hud) {
        return out;
    }
    out["markers"] = {{"newTip", Shown(hud->newTipObj)}, {"questsNew", Shown(hud->questsNewObj)}};
    out["buttonShown"] = Shown(hud->questsBtn);
    engine::GameObject* window = hud->questsView.Get();
    auto* view = window ? window->GetComponent<QuestsView>() : nullptr;
    out["open"] = window && window->activeInHierarchy();
    // A view exists only if the window does, so the window can be dereferenced after this check.
    if (view && window->activeInHierarchy()) {
        out["daily"] = Entries(view->dailyTasks);
        out["tasks"] = Entries(view->tasks);
        out["dailyTitleShown"] = Shown(view->dalyTitle);
    }
    return out;
}
