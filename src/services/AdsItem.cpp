/*
 * Formats a task's reward as short text and as a claim record; type or key numbers outside the
 * tables fall back to their first names.
 */
#include "services/AdsItem.h"

namespace {

std::string ValueText(float value) {
    std::string text = std::to_string(value);
    // "20.000000" is cut to "20." and then loses the dot, which until then shields the zero of 20.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

std::string AdsItem::SetPrefToString() const {
    static constexpr const char* Types[] = {"GameReward", "AliPay", "WeChat"};
    static constexpr const char* Keys[] = {"NormalReward", "NewReward"};
    const char* type = reward_type >= 0 && reward_type < 3 ? Types[reward_type] : "GameReward";
    const char* key = reward_key >= 0 && reward_key < 2 ? Keys[reward_key] : "NormalReward";
    return std::string(type) + "_" + key + "_" + RewardValueText();
}

std::string AdsItem::RewardValueText() const {
    return ValueText(reward_value);
}
