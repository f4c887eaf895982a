/*
 * Builds the quest window's list from the task records and keeps it in step with them. UpdateData
 * rereads the records into DataManager::taskInfoList, picks the three data lists from it, makes or
 * refills the entries and finally stacks them, each step relying on the one before. The static
 * Listed functions do the picking, and QuestItemView uses them too, so the HUD markers and the
 * window agree on what is listed. After a claim, QuestItemView calls UpdateAllData, which runs the
 * same path and then resizes the content.
 */
#include "ui/QuestsView.h"

#include "core/ManagerTask.h"
#include "game/DataManager.h"
#include "platform/engine/Label.h"
#include "ui/CanvasManager.h"
#include "ui/QuestItemView.h"
#include "ui/ViewText.h"
#include "ui/WindowLayer.h"

namespace {

void Place(engine::GameObject* object, float y) {
    if (auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr) {
        rect->SetAnchoredPosition({0, y});
    }
}

}  // namespace

void QuestsView::Start() {
    UpdateData(false);
    LayOut();
}

void QuestsView::OnEnable() {
    window_layer::Open(canvasManager());
    // The heading is shown before the update, because SetDailyTaskItem hides it again when no
    // daily task is left.
    view_text::SetShown(dalyTitle, true);
    UpdateData(true);
    FixContentSize();
}

void QuestsView::OnDisable() {
    if (gameObject().IsDestroyQueued()) {
        return;
    }
    window_layer::Close(canvasManager());
}

void QuestsView::UpdateData(bool isRefresh) {
    // This replaces the shared list with freshly read records, so progress or claims that have not
    // been saved are lost from it, and entries must be given the new records below.
    DataManager::taskInfoList = ManagerTask::GetTaskXmlData();
    GetDialyTaskData();
    GetTaskData();
    GetAhievementsData();
    SetDailyTaskItem(isRefresh);
    SetTaskItem(isRefresh);
    LayOut();
}

void QuestsView::UpdateAllData() {
    UpdateData(true);
    FixContentSize();
}

void QuestsView::FixContentSize() {
    engine::RectTransform* rect = Content.Get();
    if (!rect) {
        return;
    }
    const std::size_t n = dailyTasks.size() + tasks.size();
    // The two extra rows stand in for the headings: 3 entries give 3 rows, or 465 pixels, while 4
    // entries give 6 rows, or 930.
    const float rows = float(n > 3 ? n + 2 : n);
    rect->SetSizeDelta({0, EntryHeight * rows});
}

namespace {

/// The unclaimed records `keep` picks, in record order, at most `most`.
QuestsView::TaskList Unclaimed(bool (*keep)(const ModelTask&), std::size_t most) {
    QuestsView::TaskList list;
    for (const auto& task : DataManager::taskInfoList) {
        // The limit is tested before a record is added, so a limit of 0 gives an empty list.
        if (list.size() >= most) {
            break;
        }
        // Null records are dropped here, which lets users of the lists dereference every element.
        if (task && task->IsGet == 0 && keep(*task)) {
            list.push_back(task);
        }
    }
    return list;
}

}  // namespace

QuestsView::TaskList QuestsView::ListedDailyTasks() {
    // The limit equals the number of records, so it never cuts a daily task off.
    return Unclaimed(QuestItemView::IsDailyTask, DataManager::taskInfoList.size());
}

QuestsView::TaskList QuestsView::ListedQuests() {
    return Unclaimed(QuestItemView::IsQuest, MaxTasks);
}

QuestsView::TaskList QuestsView::ListedAchievements() {
    return Unclaimed(QuestItemView::IsRankAchievement, 1);
}

void QuestsView::GetDialyTaskData() {
    dailyTasksData = ListedDailyTasks();
}

void QuestsView::GetTaskData() {
    tasksData = ListedQuests();
}

void QuestsView::GetAhievementsData() {
    taskAvchievement = ListedAchievements();
}

void QuestsView::AddEntry(std::vector<ObjectRef>& list, const std::shared_ptr<ModelTask>& task) {
    engine::GameObject* parent = Content ? &Content->gameObject() : nullptr;
    if (!parent) {
        // Without Content nothing is added, so the entry list stays shorter than its data and a
        // later refresh tries to build it again.
        return;
    }
    engine::GameObject& entry = scene().Instantiate("Prefabs/UI/QuestItem", parent);
    // Named after its task, so that a script can tap "…/Content/Task1900/ClaimBtn".
    entry.SetName("Task" + task->TaskId);
    entry.transform().SetLocalScale({1, 1, 1});
    if (auto* item = entry.GetComponent<QuestItemView>()) {
        item->InitData(task);
    }
    list.emplace_back(&entry);
}

void QuestsView::SetDailyTaskItem(bool isRefresh) {
    if (dailyTasksData.empty()) {
        view_text::SetShown(dalyTitle, false);
    }
    // Entries are refilled in place only when the counts match. After one of 5 daily tasks is
    // claimed, 4 records face 5 entries, so all entries are destroyed and made anew.
    if (isRefresh && dailyTasks.size() == dailyTasksData.size()) {
        for (std::size_t k = 0; k < dailyTasks.size(); ++k) {
            if (engine::GameObject* entry = dailyTasks[k].Get()) {
                entry->SetName("Task" + dailyTasksData[k]->TaskId);
                if (auto* item = entry->GetComponent<QuestItemView>()) {
                    item->InitData(dailyTasksData[k]);
                }
            }
        }
        return;
    }
    for (ObjectRef& entry : dailyTasks) {
        if (engine::GameObject* object = entry.Get()) {
            scene().Destroy(*object);
        }
    }
    dailyTasks.clear();
    for (const auto& task : dailyTasksData) {
        AddEntry(dailyTasks, task);
    }
}

void QuestsView::SetTaskItem(bool isRefresh) {
    const std::size_t records = tasksData.size() + taskAvchievement.size();
    // The count covers both kinds together, so a reused entry may change from a quest to an
    // achievement. With no entries and no records a refresh ends here as well, without making a
    // heading.
    if (isRefresh && tasks.size() == records) {
        for (std::size_t k = 0; k < tasks.size(); ++k) {
            // Entries past the quests belong to the achievement: with 9 quests and 1 achievement,
            // index 9 takes taskAvchievement[0]. That list holds at most one record, so index 0 is
            // enough.
            const auto& task = k < tasksData.size() ? tasksData[k] : taskAvchievement[0];
            if (engine::GameObject* entry = tasks[k].Get()) {
                entry->SetName("Task" + task->TaskId);
                if (auto* item = entry->GetComponent<QuestItemView>()) {
                    item->InitData(task);
                }
            }
        }
        return;
    }
    if (engine::GameObject* old = title.Get()) {
        scene().Destroy(*old);
    }
    // The old handle is dropped at once, so LayOut finds no heading if the missing parent below
    // ends the method early.
    title.Reset();
    for (ObjectRef& entry : tasks) {
        if (engine::GameObject* object = entry.Get()) {
            scene().Destroy(*object);
        }
    }
    tasks.clear();
    engine::GameObject* parent = Content ? &Content->gameObject() : nullptr;
    if (!parent) {
        return;
    }
    engine::GameObject& heading = scene().Instantiate("Prefabs/UI/Title", parent);
    heading.transform().SetLocalScale({1, 1, 1});
    if (engine::GameObject* first = heading.GetChild(0)) {
        if (auto* label = first->GetComponent<engine::Label>()) {
            label->SetText(view_text::Localized("ACHIEVEMENTS"));
        }
    }
    title = ObjectRef(&heading);
    for (const auto& task : tasksData) {
        AddEntry(tasks, task);
    }
    if (!taskAvchievement.empty()) {
        AddEntry(tasks, taskAvchievement[0]);
    }
}

void QuestsView::LayOut() {
    // Positions run downwards from 0, and a hidden daily heading takes no room. With that heading
    // and 2 daily entries, the entries sit at -64 and -219, the achievements heading at -374 and
    // the first quest at -438.
    float y = 0;
    if (engine::GameObject* heading = dalyTitle.Get(); heading && heading->activeSelf()) {
        Place(heading, y);
        y -= TitleHeight;
    }
    for (const ObjectRef& entry : dailyTasks) {
        Place(entry.Get(), y);
        y -= EntryHeight;
    }
    if (engine::GameObject* heading = title.Get()) {
        Place(heading, y);
        y -= TitleHeight;
    }
    for (const ObjectRef& entry : tasks) {
        Place(entry.Get(), y);
        y -= EntryHeight;
    }
}

void QuestsView::CloseCallBack() {
    gameObject().SetActive(false);
}
