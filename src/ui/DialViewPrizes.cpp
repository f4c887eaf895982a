// The lucky wheel's table and prizes: the weights, the sector a draw lands on, each
// sector's label and picture, and what each prize pays.
#include <algorithm>

#include "ui/DialView.h"

#include "core/GlobalKeyValue.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "ui/CanvasManager.h"
#include "ui/ViewText.h"

namespace {

int IntCell(const ConfigRow& row, std::string_view column) {
    return GlobalKeyValue::GetIntDataByKey(row, column, 0);
}

}  // namespace

// ---- The table ----------------------------------------------------------------------------

std::vector<int> DialView::CumulativeRates(const std::vector<ConfigRow>& rows) {
    std::vector<int> rates{0};
    int sum = 0;
    for (const ConfigRow& row : rows) {
        // Single precision on purpose: 0.15 is stored a little above 0.15 and counts as 15.
        const float rate = GlobalKeyValue::GetFloatDataByKey(row, "Rate", 0);
        const float percent = rate * 100.0f;
        sum += int(percent);
        rates.push_back(sum);
    }
    return rates;
}

int DialView::SectorOfDraw(const std::vector<int>& rateList, int r) {
    for (std::size_t i = 0; i + 1 < rateList.size(); ++i) {
        if (rateList[i] < r && r <= rateList[i + 1]) {
            return int(i);
        }
    }
    // Draws beyond the weights (a table summing to less than 100) land on the second sector.
    return 1;
}

namespace {

/// A wheel text of the language table with its amounts: "{0} h", "{0} days", …
std::string WheelText(std::string_view key, int first, int second = 0) {
    std::string text = view_text::Format(view_text::Localized(key), std::to_string(first));
    if (auto at = text.find("{1}"); at != std::string::npos) {
        text.replace(at, 3, std::to_string(second));
    }
    return text;
}

/// A length of time as a sector says it: whole minutes when it has them, else seconds.
std::string WheelSeconds(int seconds) {
    if (seconds >= 60 && seconds % 60 == 0) {
        return WheelText("WheelMinutes", seconds / 60);
    }
    return WheelText("WheelSeconds", seconds);
}

int WholeNumber(const std::string& text) {
    int value = 0;
    return ParseInt(text, value) ? value : 0;
}

}  // namespace

std::string DialView::SectorLabel(const ConfigRow& row, std::string_view current) {
    // Every sector says its amount and unit the same way, in the player's language, beside the
    // sector's picture: "4 h", "4 boxes", "5 min", "x5", "1 day", "20".
    const std::string& type = row.At("RewardType");
    const int num = WholeNumber(row.At("RewardNum"));
    const int t = IntCell(row, "Time");
    if (type == "4") {
        return WheelText("WheelTimes", num);
    }
    if (type == "1") {
        if (t < 86400) {
            return WheelText("WheelHours", t / 3600);
        }
        const int days = t / 86400;
        const int hours = t / 3600 - days * 24;
        if (hours == 0) {
            return WheelText(days == 1 ? "WheelDay" : "WheelDays", days);
        }
        return WheelText("WheelDayHours", days, hours);
    }
    if (type == "2" && num > 0) {
        return WheelText("WheelBoxes", num);
    }
    if (type == "3") {
        if (num > 0) {
            return WheelSeconds(num);
        }
        if (t > 0) {
            return WheelSeconds(t);
        }
        return std::string(current);
    }
    if (num > 0) {
        return std::to_string(num);
    }
    if (t > 0) {
        return WheelSeconds(t);
    }
    return std::string(current);
}

std::string DialView::SectorPicture(const ConfigRow& row) {
    const std::string& type = row.At("RewardType");
    if (type == "1") {
        return IntCell(row, "RewardNum") == 4 ? "Sprites/Congratulation_0"
                                              : "Sprites/Congratulation_1";
    }
    if (type == "2") {
        return "Sprites/Congratulation_2";
    }
    if (type == "3") {
        return "Sprites/Congratulation_5";
    }
    if (type == "4") {
        return "Sprites/Congratulation_4";
    }
    if (type == "5") {
        return "Sprites/Icons/Diamond";
    }
    return "";
}

// ---- Prizes -------------------------------------------------------------------------------

void DialView::GetReward(int index) {
    if (index < 0 || index >= int(DataManager::DialConfigList.size())) {
        return;
    }
    const ConfigRow& row = DataManager::DialConfigList[std::size_t(index)];
    const std::string& type = row.At("RewardType");
    const int n = IntCell(row, "RewardNum");
    const int t = IntCell(row, "Time");
    CanvasManager* canvas = canvasManager();
    int icon = -1;
    std::string key;
    float w = 0, h = 0;
    if (type == "1") {
        // n hours of the base income: mantissa × n × 3600 / 1000 one exponent up.
        if (canvas) {
            canvas->UpdateCoin("+", BigNumber(DataManager::incomeSec.number * n * 3.6,
                                              DataManager::incomeSec.units + 1));
        }
        const bool fourHours = n == 4;
        icon = fourHours ? 0 : 1;
        key = fourHours ? "FourHoursProfit" : "OneDayProfit";
        w = fourHours ? 150 : 180;
        h = 150;
    } else if (type == "2") {
        const int level = DataManager::GetBuildBoxLv(1, DataManager::getMaxBuildLv);
        DataManager::boxLevel.insert(DataManager::boxLevel.end(), 4, level);
        DataManager::SetBoxList();
        AddToBannerType(3);
        icon = 2;
        key = "FourGiftBox";
        w = 200;
        h = 200;
    } else if (type == "3") {
        DataManager::buffSpeedTime =
            std::min(DataManager::buffSpeedTime + float(n), DataManager::speedUpTimeLimit);
        PlaneGameManager::isSpeedUp = true;
        ManagerUserInfo::SetDataByKey("SpeedBuffTime", DataManager::buffSpeedTime);
        AddToBannerType(1);
        icon = 5;
        key = "SpeedUpX2";
        w = 150;
        h = 200;
    } else if (type == "4") {
        // A boost already running keeps its multiplier and only lasts longer. One whose time
        // ran out this frame still holds the multiplier until the main loop ends it.
        if (!(DataManager::buffIncomeTime > 0) && !PlaneGameManager::isIncomeUp) {
            DataManager::buffIncome *= float(n);
        }
        DataManager::buffIncomeTime += float(t);
        ManagerUserInfo::SetDataByKey("BuffIncomeTime", DataManager::buffIncomeTime);
        PlaneGameManager::isIncomeUp = true;
        AddToBannerType(2);
        icon = 4;
        key = "IncomePackDes";
        w = 180;
        h = 200;
    } else if (type == "5") {
        if (canvas) {
            canvas->UpdateDiamond("+", BigNumber(double(n), 1));
        }
        icon = 3;
        key = "GetDiamond20";
        w = 180;
        h = 150;
    }
    lastSector = index;
    if (icon < 0 || !canvas) {
        return;
    }
    canvas->ShowCongratulationViewWithIcon("Sprites/Congratulation_" + std::to_string(icon),
                                           view_text::Localized(key), w, h, false, {});
}

void DialView::AddToBannerType(int type) {
    if (std::find(showBannerTypes.begin(), showBannerTypes.end(), type) == showBannerTypes.end()) {
        showBannerTypes.push_back(type);
    }
}
