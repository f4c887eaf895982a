/*
 * Fills one quest entry from a task record and pays its reward when it is claimed. InitData reads
 * the record's configuration row, keeps the parsed reward in rewardType and rewardNum and draws
 * progress and claim state, so it has to run before GetReward, which pays from those two fields. A
 * claim goes from the live record through IsClaimable to GetCoins or GetDiamond, then the record
 * is saved and QuestsView refreshes its lists. The static id tests also pick those lists, and
 * AnyClaimable reads the lists back to decide on the HUD markers.
 */
#include "ui/QuestItemView.h"

#include <string>

#include "core/GlobalKeyValue.h"
#include "core/ManagerTask.h"
#include "core/SaveAction.h"
#include "game/DailyTasks.h"
#include "game/DataManager.h"
#include "platform/engine/RectTransform.h"
#include "ui/AmountText.h"
#include "ui/CanvasManager.h"
#include "ui/QuestsView.h"
#include "ui/ViewText.h"

namespace {

using view_text::SetLabel;

void SetShown(engine::GameObject* object, bool shown) {
    // SetActive is called only on a change, so redrawing an entry that is already in the right
    // state leaves the object alone; a null object is skipped.
    if (object && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

void ShowClaim(QuestItemView& view, bool claimable) {
    SetShown(view.ClaimBtn ? &view.ClaimBtn->gameObject() : nullptr, claimable);
    SetShown(view.claimWait.Get(), !claimable);
}

}  // namespace

int QuestItemView::TaskNumber(const ModelTask& task) {
    int id = 0;
    // -1 lies outside the three id ranges, so a record with a non-numeric id is neither quest,
    // achievement nor daily task and is never listed.
    return ParseInt(task.TaskId, id) ? id : -1;
}

bool QuestItemView::IsRankAchievement(const ModelTask& task) {
    const int id = TaskNumber(task);
    return id >= FirstRankTask && id <= LastRankTask;
}

bool QuestItemView::IsDailyTask(const ModelTask& task) {
    const int id = TaskNumber(task);
    return id >= FirstDailyTask && id <= LastDailyTask;
}

bool QuestItemView::IsQuest(const ModelTask& task) {
    const int id = TaskNumber(task);
    return id >= 0 && id < FirstRankTask;
}

bool QuestItemView::IsClaimable(const ModelTask& task) {
    if (task.IsGet != 0) {
        return false;
    }
    if (task.CurAchieveNum >= task.NeedAchieveNum) {
        return true;
    }
    // A smaller rank is better, so the target is an upper bound here: with target 50, rank 40
    // qualifies and rank 60 does not. Rank 0 means no known rank and has to be ruled out, since it
    // would pass the second comparison.
    return IsRankAchievement(task) && DataManager::rank > 0 &&
           DataManager::rank <= task.NeedAchieveNum;
}

bool QuestItemView::AnyClaimable() {
    for (const auto& list : {QuestsView::ListedDailyTasks(), QuestsView::ListedQuests(),
                             QuestsView::ListedAchievements()}) {
        for (const auto& task : list) {
            // The lists hold no null records, because QuestsView leaves them out, so the
            // dereference needs no check.
            if (IsClaimable(*task)) {
                return true;
            }
        }
    }
    return false;
}

void QuestItemView::ParseAward(std::string_view award, int& type, BigNumber& amount) {
    type = 0;
    double value = 0;
    // For "2|50" the bar is at 1, so type becomes 2 and value 50; without a bar both stay 0.
    if (const std::size_t bar = award.find('|'); bar != std::string_view::npos) {
        if (!ParseInt(award.substr(0, bar), type)) {
            type = 0;
        }
        if (!ParseDouble(award.substr(bar + 1), value) || value < 0) {
            value = 0;
        }
    }
    amount = BigNumber(value, 1);
}

void QuestItemView::InitData(std::shared_ptr<ModelTask> taskModel) {
    info = std::move(taskModel);
    if (!info) {
        return;
    }
    const ConfigRow row = GlobalKeyValue::GetXmlDataByKey("TaskInfo", "Task" + info->TaskId);
    SetLabel(descriptionText, row.At("Desc_EN"));
    ParseAward(row.At("Award"), rewardType, rewardNum);

    CanvasManager* canvas = canvasManager();
    const int target = info->NeedAchieveNum;
    bool claimable = false;
    float fill = 0;
    std::string progress;
    // These branches follow the same conditions as IsClaimable and must change with it: otherwise
    // the button shows for a record that GetReward refuses, or stays hidden for one it would pay.
    if (info->CurAchieveNum >= target) {
        progress = std::to_string(target) + "/" + std::to_string(target);
        fill = 1;
        claimable = true;
    } else if (!IsRankAchievement(*info)) {
        progress = std::to_string(info->CurAchieveNum) + "/" + std::to_string(target);
        // At 30 of 120 the bar fills to 0.25; the check on target prevents a division by zero.
        fill = target > 0 ? float(info->CurAchieveNum) / float(target) : 0;
    } else if (DataManager::rank > 0 && DataManager::rank <= target) {
        progress = "1/1";
        fill = 1;
        claimable = true;
    } else {
        progress = "0/1";
    }
    SetLabel(progressText, progress);
    if (engine::UiImage* bar = progressImg.Get()) {
        bar->SetFillAmount(fill);
    }
    ShowClaim(*this, claimable);
    // Markers are only switched on here, because another entry may be the claimable one; GetReward
    // is where they are cleared.
    if (claimable) {
        DailyTasks::ShowMarkers(canvas, true);
    }

    if (engine::UiImage* icon = RewardIcon.Get()) {
        auto* rect = icon->gameObject().GetComponent<engine::RectTransform>();
        if (IsRankAchievement(*info)) {
            // Badge sprites are numbered from 1: id 1872 gives 1 and id 1881 gives 10.
            icon->SetSprite("Sprites/Badge/" +
                            std::to_string(TaskNumber(*info) - (FirstRankTask - 1)));
        } else if (rewardType == 2) {
            icon->SetSprite("Sprites/diamond_items_19");
            if (rect) {
                rect->SetSizeDelta({100, 85});
            }
        } else if (rewardType == CoinReward) {
            icon->SetSprite("Sprites/reward_1");
        }
    }
    SetLabel(RewardText, view_text::ShortAmount(rewardNum));
}

void QuestItemView::GetReward() {
    // The button stays tappable until the window refreshes; a record already paid, or one the
    // player's rank no longer qualifies, pays nothing.
    if (!info) {
        return;
    }
    // Pay from the live record, which purchases, merges and videos count on, so that the
    // saved record never loses progress counted since this entry was drawn.
    for (const auto& task : DataManager::taskInfoList) {
        if (task && task->TaskId == info->TaskId) {
            info = task;
            break;
        }
    }
    if (!IsClaimable(*info)) {
        return;
    }
    CanvasManager* canvas = canvasManager();
    {
        // The reward and the "claimed" mark are one save: a kill in between pays neither.
        SaveAction action;
        if (rewardType == CoinReward) {
            GetCoins();
        } else {
            GetDiamond();
        }
        // The mark has to be set and saved before the refresh below, which rereads the records
        // through ManagerTask; an unsaved mark would bring the entry back as unclaimed.
        info->IsGet = 1;
        ManagerTask::SetTaskXmlData(*info);
    }

    DailyTasks::ShowMarkers(canvas, false);
    if (DataManager::getMaxBuildLv > DailyTasks::CountingAboveLevel && AnyClaimable()) {
        DailyTasks::ShowMarkers(canvas, true);
    }
    if (engine::GameObject* window = canvas ? canvas->questsView.Get() : nullptr) {
        if (auto* quests = window->GetComponent<QuestsView>()) {
            // This stays the last step, because the refresh may give this view another record or
            // destroy its entry.
            quests->UpdateAllData();
        }
    }
}

void QuestItemView::GetCoins() {
    CanvasManager* canvas = canvasManager();
    if (!canvas) {
        return;
    }
    // The window says what was paid and what for: "+12M coins", then the task.
    BigNumber amount = rewardNum;
    std::string text =
        view_text::Format(view_text::Localized("QuestRewardCoins"), view_text::ShortAmount(amount));
    // If "{1}" is still in the text after formatting, its three characters give way to the
    // description this entry shows; a text without it is used as it is.
    if (auto at = text.find("{1}"); at != std::string::npos) {
        engine::Label* task = descriptionText.Get();
        text.replace(at, 3, task ? task->text() : std::string());
    }
    canvas->ShowCongratulationViewWithIcon("Sprites/Congratulation_4", text, 200, 200, false, {});
    canvas->UpdateCoin("+", rewardNum);
}

void QuestItemView::GetDiamond() {
    CanvasManager* canvas = canvasManager();
    if (!canvas) {
        return;
    }
    // The diamond operation also counts the gain toward the accumulated diamonds and saves it.
    canvas->UpdateDiamond("+", rewardNum);
    canvas->ShowDiamondAnimation();
}
