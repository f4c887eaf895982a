#include "game/ManagerUserInfo.h"

#include <charconv>
#include <cmath>
#include <map>

#include "core/GlobalKeyValue.h"
#include "core/SaveAction.h"
#include "platform/services/ISettingsStore.h"
#include "platform/services/InvariantNumbers.h"
#include "platform/services/Services.h"

namespace {

platform::ISettingsStore& Store() {
    return platform::Services::Get<platform::ISettingsStore>();
}

int DefaultInt(std::string_view key) {
    static const std::map<std::string, int, std::less<>> defaults = {
        {"DialAdsCount", 3}, {"GetMaxBuildLv", 1}, {"Level", 1},         {"SoundEffect", 1},
        {"SoundMusic", 1},   {"UserRank", -1},     {"equipmentId1", -1}, {"equipmentId2", -1},
    };
    auto it = defaults.find(key);
    return it == defaults.end() ? 0 : it->second;
}

/// A stored value the game cannot use (infinite, not a number, beyond its type, a negative
/// balance, an exponent out of range) is replaced by the key's default; the log says which.
void LogBrokenValue(std::string_view key, std::string_view stored, std::string_view fallback) {
    platform::Services::Log().Error("settings.db: " + std::string(key) + " holds \"" +
                                    std::string(stored) + "\", which is out of range; using " +
                                    std::string(fallback));
}

/// A key that is there but holds no value of the kind asked for (text where a number belongs,
/// a number that does not parse) is replaced by the key's default; the log says which.
/// `fallbackText` writes the default for the log line: a missing key, read often (a switch
/// left at its default), is not worth writing it.
template <typename Value, typename Text>
Value Fallback(std::string_view key, std::string_view kind, Value fallback, Text fallbackText) {
    // Most often the key is simply not there: one look, not one for each kind of value.
    if (!Store().HasKey(key)) {
        return fallback;
    }
    if (std::optional<std::string> stored = Store().StoredText(key)) {
        platform::Services::Log().Error(
            "settings.db: " + std::string(key) + " holds \"" + stored->substr(0, 80) +
            "\", which is no " + std::string(kind) + "; using " + std::string(fallbackText()));
    }
    return fallback;
}

std::string FloatText(float value) {
    char buffer[32];
    auto [end, error] = platform::ToChars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

/// A number stored as text, 0 when it is missing or no number; a number beyond the type's
/// range is logged as broken and read as 0 too.
template <typename Number>
Number StoredNumberOrZero(std::string_view key, NumberText (*read)(std::string_view, Number&)) {
    const std::optional<std::string> text = Store().GetString(key);
    Number value = 0;
    if (!text) {
        return Fallback<Number>(key, "number text", 0, [] { return "0"; });
    }
    switch (read(*text, value)) {
        case NumberText::Number:
            return value;
        case NumberText::OutOfRange:
            LogBrokenValue(key, *text, "0");
            break;
        case NumberText::NotANumber:
            if (!text->empty()) {
                return Fallback<Number>(key, "number", 0, [] { return "0"; });
            }
            break;
    }
    return 0;
}

}  // namespace

int ManagerUserInfo::GetIntDataByKey(std::string_view key) {
    if (std::optional<int> stored = Store().GetInt(key)) {
        return *stored;
    }
    const int fallback = DefaultInt(key);
    return Fallback(key, "whole number", fallback, [fallback] { return std::to_string(fallback); });
}

float ManagerUserInfo::GetFloatDataByKey(std::string_view key) {
    const float fallback = key == "IncomeBuffNum" ? 1.0f : 0.0f;
    std::optional<float> stored = Store().GetFloat(key);
    if (!stored) {
        return Fallback(key, "number", fallback, [fallback] { return FloatText(fallback); });
    }
    if (!std::isfinite(*stored)) {
        LogBrokenValue(key, FloatText(*stored), FloatText(fallback));
        return fallback;
    }
    return *stored;
}

double ManagerUserInfo::GetDoubleDataByKey(std::string_view key) {
    return StoredNumberOrZero<double>(key, ReadDouble);
}

long long ManagerUserInfo::GetLongDataByKey(std::string_view key) {
    return StoredNumberOrZero<long long>(key, ReadLong);
}

std::string ManagerUserInfo::GetStringValueByKey(std::string_view key) {
    if (std::optional<std::string> stored = Store().GetString(key)) {
        return *stored;
    }
    return Fallback<std::string>(key, "text", {}, [] { return "\"\""; });
}

void ManagerUserInfo::SetDataByKey(std::string_view key, int num) {
    Store().SetInt(key, num);
}

void ManagerUserInfo::SetDataByKey(std::string_view key, std::string_view num) {
    Store().SetString(key, num);
}

void ManagerUserInfo::SetDataByKey(std::string_view key, float num) {
    Store().SetFloat(key, num);
}

void ManagerUserInfo::SetDoubleDataByKey(std::string_view key, double num) {
    Store().SetString(key, FormatDouble(num));
}

void ManagerUserInfo::SetLongDataByKey(std::string_view key, long long num) {
    Store().SetString(key, std::to_string(num));
}

BigNumber ManagerUserInfo::GetBigNumberByKey(std::string_view key) {
    const std::string unitKey = std::string(key) + "Unit";
    const double number = GetDoubleDataByKey(key);
    const int units = GetIntDataByKey(unitKey);
    // Balances and incomes are never negative (a spent balance is stored as 0 with exponent 0),
    // and their exponent stays within what a big number holds. Anything else is a broken save:
    // the pair reads as its default, zero.
    if (number < 0) {
        LogBrokenValue(key, FormatDouble(number), "0");
        return BigNumber(0, 0);
    }
    if (units < 0 || units > BigNumber::MaxUnits) {
        LogBrokenValue(unitKey, std::to_string(units), "0");
        return BigNumber(0, 0);
    }
    return BigNumber(number, units);
}

void ManagerUserInfo::SetBigNumberByKey(std::string_view key, const BigNumber& value) {
    SetDoubleDataByKey(key, value.number);
    SetDataByKey(std::string(key) + "Unit", value.units);
}

void ManagerUserInfo::SaveData() {
    SaveAction::Save();
}

std::string ManagerUserInfo::FormatDouble(double value) {
    char buffer[40];
    auto [end, error] =
        platform::ToChars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}
