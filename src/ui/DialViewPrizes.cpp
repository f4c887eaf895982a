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

std::string DialView::SectorLabel(const ConfigRow& row, std::string_view current) {
    const std::string& type = row.At("RewardType");
    const std::string name = DataManager::GetRewardNameByType(type);
    const std::string& num = row.At("RewardNum");
    const int t = IntCell(row, "Time");
    if (type == "4") {
        return name + "X" + num;
    }
    if (type == "1") {
        if (t < 86400) {
            return "X" + std::to_string(t / 3600) + name;
        }
        const int days = t / 86400;
        const int hours = t / 3600 - days * 24;
        if (hours == 0) {
            return "X" + std::to_string(days) + " day";
        }
        return "X" + std::to_string(days) + " day" + std::to_string(hours) + name;
    }
    if (num != "0") {
        return "X" + num + name;
    }
    if (t > 0) {
        return "X" + std::to_string(t) + name;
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
