/*
 * Shows one time-warp offer and sells it. OnEnable works out the payout, stores it in `income` and
 * fills the labels; GetCoins later pays that stored amount, so a change of income while the offer
 * is open does not alter it. GetCoins turns down a payout of nothing and then a balance that is
 * too small, before any currency moves.
 */
#include "ui/BoostsItemView.h"

#include <cmath>
#include <cstdio>

#include "core/SaveAction.h"
#include "game/DataManager.h"
#include "platform/services/Services.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/ViewText.h"

namespace {

/// The word after the count, localized; the English words keep their spaces around them.
std::string Word(std::string_view key, std::string_view english) {
    return ConfigFileMgr::GetContentByKey(key).value_or(std::string(english));
}

}  // namespace

// An income of 2 with units 1, over 4 hours at multiplier 1, gives 2 × 4 × 3.6 = 28.8 with units
// 2, which is 28,800 coins.
BigNumber BoostsItemView::WarpIncome(const BigNumber& incomeSec, int hours, float multiplier) {
    // 3600 = 3.6 × 1000: one exponent step up.
    return BigNumber(incomeSec.number * double(hours) * 3.6 * double(multiplier),
                     incomeSec.units + 1);
}

// Only whole days are named and the remainder is dropped: 30 hours reads "1 day ", 48 reads "2
// days ".
std::string BoostsItemView::Hours2Day() const {
    const int t = time;
    if (t > 23) {
        return std::to_string(t / 24) +
               (t >= 48 ? Word("DaysWord", " days ") : Word("DayWord", " day "));
    }
    if (t >= 2) {
        return std::to_string(t) + Word("HoursWord", " hours ");
    }
    return std::to_string(t) + Word("HourWord", " hour ");
}

void BoostsItemView::OnEnable() {
    const std::string duration = Hours2Day();
    view_text::SetLabel(TitleText, duration + view_text::Localized("TimeWerp"));
    income = WarpIncome(DataManager::incomeSec, time, DataManager::buffIncome);
    BigNumber shown = income;
    view_text::SetLabel(GetText, shown.ToString());
    char price[32];
    std::snprintf(price, sizeof price, "%.0f", std::floor(diamond));
    view_text::SetLabel(DiamondNeedText, price);
    view_text::SetLabel(DescriptionTexts,
                        view_text::Format(view_text::Localized("BoostShopTip"), duration));
    platform::Services::Log().Debug("time warp: " + std::to_string(time) + " hours, income " +
                                    DataManager::incomeSec.ToString() + ", total " +
                                    shown.ToString());
}

void BoostsItemView::GetCoins() {
    BigNumber price(diamond, 0);
    CanvasManager* canvas = canvasManager();
    SoundManager* sound = soundManager();
    if (income.number < 0.01) {
        if (sound) {
            sound->SoundUIClick();
        }
        if (canvas) {
            canvas->ShowWarning("NoProfit");
        }
        return;
    }
    BigNumber diamonds = DataManager::diamond;
    // Too few diamonds opens the diamond store instead of showing a warning.
    if (!diamonds.IsBiggerThan(price)) {
        view_text::SetShown(DiamondStore, true);
        return;
    }
    // Lives to the end of the function, so it spans both the coins added and the diamonds taken.
    SaveAction action;
    if (sound) {
        sound->SoundPayCash();
    }
    // Both balance changes go through the canvas, so without one nothing is paid out and nothing
    // is charged.
    if (canvas) {
        canvas->UpdateCoin("+", income);
        canvas->UpdateDiamond("-", price);
        // The warp's picture grows with its length: one for hours, two for a day, three beyond.
        const int n = time < 24 ? 1 : time == 24 ? 2 : 3;
        const float w = time < 24 ? 180.0f : time == 24 ? 200.0f : 250.0f;
        // Reuses the text OnEnable put in the label; without a label the view gets an empty
        // string.
        engine::Label* description = DescriptionTexts.Get();
        canvas->ShowCongratulationViewWithIcon("Sprites/tp" + std::to_string(n),
                                               description ? description->text() : std::string(), w,
                                               200, false, nullptr);
    }
}
