#pragma once

#include <string>

/// How far the player is with a task, as the task server reports it.
enum class CompleteStatus { None = 0, NotComplete = 1, Completed = 2 };
enum class RewardKey { NormalReward = 0, NewReward = 1 };
enum class RewardType { GameReward = 0, AliPay = 1, WeChat = 2 };

/// One task of the task server's reply.
struct AdsItem {
    std::string image, aid, appname, title, description, ads_url, device_id;
    int complete = 0;
    int isreward = 0;
    int reward_key = 0;
    float reward_value = 0;
    int reward_type = 0;
    /// The claim record: "GameReward_NormalReward_20".
    std::string SetPrefToString() const;
    /// The reward value as short text: "20", "0.5".
    std::string RewardValueText() const;
};
