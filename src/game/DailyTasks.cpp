/*
 * Resets the daily records when the calendar day changes, pays the daily gift and keeps the two
 * markers in step with claimable tasks. InitDailyTask compares the stored login stamp with today,
 * clears the counters in one SaveAction and then lets GetDailyVipReward pay in another. It only
 * reads the stamp, so it has to run before the stamp is renewed. Between those runs
 * UpdateDailyTask counts events on the records shared through DataManager.
 */
#include "game/DailyTasks.h"

#include <vector>

#include "core/GlobalKeyValue.h"
#include "core/ManagerTask.h"
#include "core/SaveAction.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "platform/services/IClock.h"
#include "platform/services/Services.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/QuestItemView.h"

namespace DailyTasks {

namespace {

bool IsDailyReset(const std::string& id) {
    return id == "1900" || id == "1901";
}

/// The local calendar date of a stored login stamp (seconds since 1970 UTC) is before today's.
bool IsEarlierDay(long long loginUtcSeconds) {
    const auto& clock = platform::Services::Get<platform::IClock>();
    // Shifted by the present UTC offset so that both dates are local: with an offset of 7200, a
    // stamp at 22:30 UTC already falls on the next day.
    const platform::DateTime last =
        platform::IClock::FromSeconds(loginUtcSeconds + clock.UtcOffsetSeconds());
    const platform::DateTime today = clock.LocalNow();
    // The larger unit decides first: from December 31 to January 1 the day alone would compare 31
    // with 1 and miss the change. A stamp later than today, after the clock was set back, resets
    // nothing.
    if (last.year != today.year) {
        return last.year < today.year;
    }
    if (last.month != today.month) {
        return last.month < today.month;
    }
    return last.day < today.day;
}

}  // namespace

void ShowMarkers(CanvasManager* canvas, bool shown) {
    if (!canvas) {
        return;
    }
    for (auto* ref : {&canvas->newTipObj, &canvas->questsNewObj}) {
        if (engine::GameObject* marker = ref->Get(); marker && marker->activeSelf() != shown) {
            marker->SetActive(shown);
        }
    }
}

void GetDailyVipReward(CanvasManager* canvas, SoundManager* sound) {
    // Without the HUD nothing could show the gift; it waits for a start that has one.
    if (!canvas || ManagerUserInfo::GetIntDataByKey("IsGetDailyVipReward") != 0) {
        return;
    }
    if (sound) {
        sound->SoundRewardClaim();
    }
    // The gift and its "taken" mark are committed together: a kill in between pays neither.
    SaveAction action;
    canvas->UpdateDiamond("+", BigNumber(DailyGiftDiamonds, 1));
    canvas->ShowDiamondAnimation();
    ManagerUserInfo::SetDataByKey("IsGetDailyVipReward", 1);
}

void InitDailyTask(CanvasManager* canvas, SoundManager* sound) {
    const long long login = ManagerUserInfo::GetLongDataByKey("LoginTime");
    if (IsEarlierDay(login)) {
        {
            SaveAction action;
            ManagerUserInfo::SetDataByKey("IsGetDailyVipReward", 0);
            for (const auto& task : DataManager::taskInfoList) {
                if (task && IsDailyReset(task->TaskId)) {
                    task->CurAchieveNum = 0;
                    task->IsGet = 0;
                    ManagerTask::SetTaskXmlData(*task);
                }
            }
            const std::vector<ConfigRow> rows = GlobalKeyValue::GetXmlData("OfflineInfo");
            // Each row clears its own counter; a Multiple of 2 clears "offlineTimes2".
            for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
                ManagerUserInfo::SetDataByKey(
                    "offlineTimes" +
                        std::to_string(GlobalKeyValue::GetIntDataByKey(*row, "Multiple", 0)),
                    0);
            }
        }
        // Runs after the reset's action has closed, because the gift opens its own and needs the
        // mark back at 0.
        GetDailyVipReward(canvas, sound);
    }
    // Hidden first, so the early return below leaves no old marker on.
    ShowMarkers(canvas, false);
    if (DataManager::getMaxBuildLv <= CountingAboveLevel) {
        return;
    }
    ShowMarkers(canvas, QuestItemView::AnyClaimable());
}

void UpdateDailyTask(std::string_view taskID, CanvasManager* canvas) {
    if (DataManager::getMaxBuildLv <= CountingAboveLevel) {
        return;
    }
    for (const auto& task : DataManager::taskInfoList) {
        if (!task || task->TaskId != taskID || task->IsGet != 0) {
            continue;
        }
        task->CurAchieveNum += 1;
        ManagerTask::SetTaskXmlData(*task);
        if (task->CurAchieveNum >= task->NeedAchieveNum && QuestItemView::AnyClaimable()) {
            ShowMarkers(canvas, true);
        }
        // One event counts for one record only, even if several share the id.
        return;
    }
}

}  // namespace DailyTasks
