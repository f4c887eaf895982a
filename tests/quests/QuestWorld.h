#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/GlobalKeyValue.h"
#include "core/ManagerTask.h"
#include "game/DataManager.h"
#include "support/MainSceneWorld.h"
#include "ui/CanvasManager.h"

namespace quests_support {

/// The main scene for a player whose best dog is level 12 (the quests are open), with task
/// records that a test may seed before Start().
class QuestWorld : public testing_support::MainSceneWorld {
public:
    QuestWorld() {
        store->SetInt("Level", 12);
        store->SetInt("GetMaxBuildLv", 12);
        store->SetString("Coins", "500");
        store->SetInt("CoinsUnit", 3);
        store->SetString("Diamond", "40");
        store->SetInt("DiamondUnit", 1);
        storeReview->canRequest = false;
    }

    /// Writes progress and the claimed mark of a task record into the record file.
    void SeedTask(std::string_view id, int progress, int claimed = 0) {
        ManagerTask::LoadTaskInfoXml(GlobalKeyValue::GetXmlData("TaskInfo"));
        for (const auto& task : ManagerTask::GetTaskXmlData()) {
            if (task->TaskId == id) {
                task->CurAchieveNum = progress;
                task->IsGet = claimed;
                ManagerTask::SetTaskXmlData(*task);
            }
        }
        ManagerTask::Reset();
    }

    /// The live record of a task (the one the game counts on).
    static std::shared_ptr<ModelTask> Task(std::string_view id) {
        for (const auto& task : DataManager::taskInfoList) {
            if (task && task->TaskId == id) {
                return task;
            }
        }
        return nullptr;
    }

    /// The record as stored in the file on disk.
    static ModelTask StoredTask(std::string_view id) {
        ManagerTask::Reset();
        ManagerTask::LoadTaskInfoXml(GlobalKeyValue::GetXmlData("TaskInfo"));
        ModelTask found;
        for (const auto& task : ManagerTask::GetTaskXmlData()) {
            if (task->TaskId == id) {
                found = *task;
            }
        }
        return found;
    }

    CanvasManager& hud() { return Find<CanvasManager>(); }

    /// Opens the quest window through its HUD button.
    void OpenQuests() {
        driver->TapButton("Canvas/QuestsBtn/Open");
        driver->Frames(2);
    }
    /// Taps the claim button of the task's entry in the open window.
    void Claim(std::string_view id) {
        driver->TapButton("Canvas/QuestsView/Panel/List/Content/Task" + std::string(id) +
                          "/ClaimBtn");
        driver->Frames(2);
    }
};

}  // namespace quests_support
