#pragma once

#include <string>

#include "core/BigNumber.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"

/// One time-warp offer: for `diamond` diamonds it pays at once the coins the current income
/// would earn in `time` hours. The amount is fixed when the offer is shown. Object references
/// and the offer's values are set by the scene builder.
class BoostsItemView : public NorvaneHelper {
public:
    engine::Handle<engine::GameObject> DiamondStore;
    engine::Handle<engine::Label> TitleText;
    engine::Handle<engine::Label> GetText;
    engine::Handle<engine::Label> DiamondNeedText;
    engine::Handle<engine::Label> DescriptionTexts;
    /// Price in diamonds (a whole number).
    double diamond = 0;
    /// Hours of income paid.
    int time = 0;
    /// The coins the offer pays, computed when it is shown.
    BigNumber income;

    /// Computes the amount and fills the labels.
    void OnEnable() override;
    /// The duration: "4 hours ", "1 day ", "2 days " (count and localized word).
    std::string Hours2Day() const;
    /// The buy button.
    void GetCoins();
    /// Income per second × 3600 × hours × the income multiplier of now.
    static BigNumber WarpIncome(const BigNumber& incomeSec, int hours, float multiplier);
};
