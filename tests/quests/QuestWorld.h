#pragma once

#include <algorithm>

#include <memory>
#include <string>
#include <string_view>

#include "core/GlobalKeyValue.h"
#include "core/ManagerTask.h"
#include "game/DataManager.h"
#include "platform/services/IGameServices.h"
#include "ui/CanvasManager.h"
#include "units/BoardWorld.h"

namespace quests_support {

/// The main scene for a player whose best dog is level `highest` (the quests open at 8), two
/// level-9 dogs on the board (two of level `highest` when that is lower: the highest level
/// reached is never below a dog on the board), and task records that a test may seed before
/// Start().
class QuestWorld : public units_support::BoardWorld {
public:
    explicit QuestWorld(int highest = 12) {
        const int pair = std::min(9, highest);
        SeedBlocks({{pair}, {pair}, {0}, {0}, {0}, {0}});
        store->SetInt("Level", 12);
        store->SetInt("GetMaxBuildLv", highest);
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

    /// The scene ends and a new one starts over the same saves, as after the app was killed.
    void Restart() {
        driver.reset();
        scene.reset();
        testing_support::ResetGameState();
        PlaneGameManager::ResetStatics();
        Start();
        // Time away may have earned coins; they are taken at once.
        if (engine::GameObject* offline = hud().OfflineWindow.Get();
            offline && offline->activeInHierarchy()) {
            driver->TapButton("Canvas/OfflineWindow/Panel/Close");
            driver->Frames(2);
        }
    }

    /// The leaderboard answers with `rank` for the player, read when the ranking opens; the
    /// ranking is opened and closed again.
    void LoadRank(int rank) {
        gameServices->userEntry = platform::ScoreEntry{rank, "local", "Player", 1000};
        driver->TapButton("Canvas/TopBar/PlayerPanel/RankBtn");
        driver->Frames(2);
        driver->TapButton("Canvas/RankView/Panel/Close");
        driver->Frames(2);
    }

    /// Opens the quest window through its HUD button.
    void OpenQuests() {
        driver->TapButton("Canvas/QuestsBtn/Open");
        driver->Frames(2);
    }
    /// Taps the claim button of the task's entry in the open window (the list scrolls to it
    /// as a player would scroll).
    void Claim(std::string_view id) {
        driver->TapButton("Canvas/QuestsView/Panel/List/Content/Task" + std::string(id) +
                          "/ClaimBtn");
        driver->Frames(2);
    }
};

}  // namespace quests_support
