#include "core/BigNumber.h"

#include <cmath>
#include <cstdio>

#include "game/DataManager.h"
#include "platform/services/Services.h"

namespace {
constexpr double BalanceLimit = 1000000.0;
constexpr double FixLimit = 1000.0;
constexpr int NegligibleExponentGap = 5;
constexpr double EqualTolerance = 0.01;
}  // namespace

BigNumber::BigNumber(double num, int units) { SetNumber(num, units); }

BigNumber::BigNumber(long num) {
    long whole = num;
    units = 1;
    if (num >= 1000000) {
        whole = num / 1000;
        units = 2;
    }
    number = static_cast<double>(whole);
    if (whole >= 1000001) {
        BalanceUnits();
    }
}

BigNumber& BigNumber::SetNumber(double num, int unit) {
    units = unit < 1 ? 1 : unit;
    number = num;
    BalanceUnits();
    return *this;
}

BigNumber& BigNumber::SetNumber(const BigNumber& num) {
    number = num.number;
    units = num.units < 1 ? 1 : num.units;
    return *this;
}

BigNumber& BigNumber::Add(const BigNumber& addNumber) {
    const int gap = std::abs(units - addNumber.units);
    const double scale = std::pow(0.001, gap);
    if (units > addNumber.units) {
        number = number + addNumber.number * scale;
    } else {
        number = addNumber.number + number * scale;
        units = addNumber.units;
    }
    BalanceUnits();
    return *this;
}

BigNumber& BigNumber::Minus(const BigNumber& minusNumber) {
    if (units < minusNumber.units) {
        platform::Services::Log().Debug("Minus Error");
        return *this;
    }
    const int gap = units - minusNumber.units;
    if (gap <= NegligibleExponentGap) {
        number = number - minusNumber.number * std::pow(0.001, gap);
    }
    if (number < 0) {
        number = 0;
        units = 0;
    } else if (number < FixLimit) {
        FixNumber();
    }
    return *this;
}

bool BigNumber::IsBiggerThan(const BigNumber& currentBigNumber) {
    FixNumber();
    BigNumber other = currentBigNumber;
    other.FixNumber();
    if (units == other.units) {
        const double diff = number - other.number;
        return diff > 0 || std::fabs(diff) < EqualTolerance;
    }
    return units > other.units;
}

bool BigNumber::IsBiggerAndNotEquals(const BigNumber& currentBigNumber) {
    FixNumber();
    BigNumber other = currentBigNumber;
    other.FixNumber();
    if (units == other.units) {
        return number > other.number;
    }
    return units > other.units;
}

double BigNumber::FixNumber() {
    while (number < FixLimit && units >= 2) {
        number *= 1000;
        units -= 1;
    }
    return number;
}

std::string BigNumber::GetUnit() const {
    const auto& suffixes = DataManager::UnitConfigList;
    if (units >= 1 && units <= static_cast<int>(suffixes.size())) {
        return suffixes[units - 1].At("Part");
    }
    return "";
}

std::string BigNumber::ToString() {
    if (units != 0) {
        FixNumber();
    }
    std::string text = FormatGrouped(number);
    if (units != 0) {
        text += GetUnit();
    }
    return text;
}

double BigNumber::ToDouble() const {
    return units == 0 ? number : number * std::pow(1000.0, units - 1);
}

void BigNumber::BalanceUnits() {
    while (number > BalanceLimit) {
        number /= 1000;
        units += 1;
    }
}

std::string FormatGrouped(double value) {
    // std::round takes halves away from zero, as the display wants.
    const double rounded = std::round(value);
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));
    std::string plain = digits;
    std::string grouped;
    grouped.reserve(plain.size() + plain.size() / 3 + 1);
    if (rounded < 0) {
        grouped.push_back('-');
    }
    const size_t lead = plain.size() % 3 == 0 ? 3 : plain.size() % 3;
    for (size_t i = 0; i < plain.size(); ++i) {
        if (i >= lead && (i - lead) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(plain[i]);
    }
    return grouped;
}
