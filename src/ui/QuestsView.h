#pragma once

#include <memory>
#include <vector>

#include "core/ModelTask.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

/// The quest window: the day's tasks under their heading, then up to nine unclaimed quests
/// and the next rank achievement under "ACHIEVEMENTS", one QuestItemView each, in a scrolling
/// list. Object references are set by the scene builder.
class QuestsView : public NorvaneHelper {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;
    using TaskList = std::vector<std::shared_ptr<ModelTask>>;

    /// Quests listed at most.
    static constexpr std::size_t MaxTasks = 9;
    /// Height the list reserves per entry, canvas pixels.
    static constexpr float EntryHeight = 155;
    /// Height of a section heading in the list, canvas pixels.
    static constexpr float TitleHeight = 64;

    /// Parent of the entries (the scroll view's content).
    engine::Handle<engine::RectTransform> Content;
    std::vector<ObjectRef> dailyTasks;
    /// The quest entries, then the achievement entry when there is one.
    std::vector<ObjectRef> tasks;
    TaskList dailyTasksData;
    TaskList tasksData;
    TaskList taskAvchievement;
    /// The daily section's heading.
    ObjectRef dalyTitle;
    /// The achievements heading, made with the task entries.
    ObjectRef title;

    /// Builds the lists once more the first time the window is set up.
    void Start() override;
    /// Shows the daily heading and fills the list; the window holds the screen while open.
    void OnEnable() override;
    void OnDisable() override;

    /// Rereads the task records and fills the lists; with `isRefresh` entries are reused when
    /// their number still fits, else every entry is made anew.
    void UpdateData(bool isRefresh);
    /// UpdateData(true), then FixContentSize().
    void UpdateAllData();
    /// The list's height: 155 per entry, with room for the two headings past three entries.
    void FixContentSize();
    /// What the window lists, read from the task records as they stand: every unclaimed daily
    /// task, the first nine unclaimed quests, the first unclaimed rank achievement.
    static TaskList ListedDailyTasks();
    static TaskList ListedQuests();
    static TaskList ListedAchievements();
    void GetDialyTaskData();
    void GetTaskData();
    void GetAhievementsData();
    void SetDailyTaskItem(bool isRefresh);
    void SetTaskItem(bool isRefresh);
    /// The close button.
    void CloseCallBack();

private:
    /// Makes an entry for `task` under Content and adds it to `list`.
    void AddEntry(std::vector<ObjectRef>& list, const std::shared_ptr<ModelTask>& task);
    /// Stacks the headings and entries from the top of the content, in list order.
    void LayOut();
};
