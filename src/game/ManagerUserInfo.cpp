#include "game/ManagerUserInfo.h"

#include <charconv>
#include <map>

#include "core/GlobalKeyValue.h"
#include "core/SaveAction.h"
#include "platform/services/ISettingsStore.h"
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

}  // namespace

int ManagerUserInfo::GetIntDataByKey(std::string_view key) {
    return Store().GetInt(key).value_or(DefaultInt(key));
}

float ManagerUserInfo::GetFloatDataByKey(std::string_view key) {
    return Store().GetFloat(key).value_or(key == "IncomeBuffNum" ? 1.0f : 0.0f);
}

double ManagerUserInfo::GetDoubleDataByKey(std::string_view key) {
    double value = 0;
    std::optional<std::string> text = Store().GetString(key);
    return text && ParseDouble(*text, value) ? value : 0.0;
}

long long ManagerUserInfo::GetLongDataByKey(std::string_view key) {
    long long value = 0;
    std::optional<std::string> text = Store().GetString(key);
    return text && ParseLong(*text, value) ? value : 0;
}

std::string ManagerUserInfo::GetStringValueByKey(std::string_view key) {
    return Store().GetString(key).value_or(std::string());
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
    return BigNumber(GetDoubleDataByKey(key), GetIntDataByKey(std::string(key) + "Unit"));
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
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}
