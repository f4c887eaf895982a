#pragma once

#include <memory>
#include <string_view>

#include "core/BigNumber.h"
#include "core/ModelTask.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/UiImage.h"

/// One task in the quest window: its description, progress bar, reward and claim button.
/// Object references are set by the scene builder ("Prefabs/UI/QuestItem").
class QuestItemView : public NorvaneHelper {
public:
    template <typename T>
    using Ref = engine::Handle<T>;

    /// Task id classes: quests below FirstRankTask, rank achievements up to LastRankTask,
    /// daily tasks from FirstDailyTask to LastDailyTask.
    static constexpr int FirstRankTask = 1872;
    static constexpr int LastRankTask = 1881;
    static constexpr int FirstDailyTask = 1900;
    static constexpr int LastDailyTask = 1999;
    /// Reward types of "Award": 1 pays coins, any other type diamonds.
    static constexpr int CoinReward = 1;

    Ref<engine::Label> descriptionText;
    Ref<engine::Label> progressText;
    Ref<engine::Label> RewardText;
    Ref<engine::UiImage> RewardIcon;
    Ref<engine::UiImage> progressImg;
    Ref<engine::Button> ClaimBtn;
    /// The greyed claim look shown while the task is still counting.
    engine::Handle<engine::GameObject> claimWait;
    int rewardType = 0;
    BigNumber rewardNum;
    /// The record shown; claiming changes and saves it.
    std::shared_ptr<ModelTask> info;

    /// Shows the record: its "TaskInfo" row's text and reward, its progress, and the claim
    /// button once it can be claimed (which also shows the HUD's new-task markers).
    void InitData(std::shared_ptr<ModelTask> taskModel);
    /// The claim button: pays the reward once, marks the record claimed and refreshes the
    /// window. Nothing happens for a record already claimed or not yet claimable.
    void GetReward();
    void GetCoins();
    void GetDiamond();

    /// The numeric id of a record, -1 when its text is not a number.
    static int TaskNumber(const ModelTask& task);
    static bool IsRankAchievement(const ModelTask& task);
    static bool IsDailyTask(const ModelTask& task);
    static bool IsQuest(const ModelTask& task);
    /// Unclaimed and finished; a rank achievement also once 0 < the player's rank ≤ its target.
    static bool IsClaimable(const ModelTask& task);
    /// Some task the quest window lists is claimable: what the HUD's markers point at, so they
    /// never show for a finished quest still waiting below the nine listed ones.
    static bool AnyClaimable();
    /// The reward of a "TaskInfo" "Award" cell ("type|amount"); a part that does not parse
    /// counts as 0, and a negative amount pays nothing.
    static void ParseAward(std::string_view award, int& type, BigNumber& amount);
};
