#pragma once

#include <string>
#include <string_view>

#include "core/BigNumber.h"

/// Typed access to the settings store, with a fixed default per key. This is the game's only
/// way to the store (platform::ISettingsStore from the service locator).
class ManagerUserInfo {
public:
    /// The name of the player-level table.
    static inline const std::string _root = "UserInfo";
    /// The number of rows of the player-level table, set whenever that table is read.
    static inline int MaxLevel = 0;

    /// The stored int, or the key's default: "DialAdsCount" 3; "GetMaxBuildLv", "Level",
    /// "SoundEffect", "SoundMusic" 1; "UserRank", "equipmentId1", "equipmentId2" -1; else 0.
    static int GetIntDataByKey(std::string_view key);
    /// The stored float, or the default: "IncomeBuffNum" 1, else 0.
    static float GetFloatDataByKey(std::string_view key);
    /// The stored text parsed as a double; 0 when absent or not a number.
    static double GetDoubleDataByKey(std::string_view key);
    /// The stored text parsed as a 64-bit integer; 0 when absent or not a number.
    static long long GetLongDataByKey(std::string_view key);
    /// The stored text, or "".
    static std::string GetStringValueByKey(std::string_view key);

    static void SetDataByKey(std::string_view key, int num);
    static void SetDataByKey(std::string_view key, std::string_view num);
    static void SetDataByKey(std::string_view key, float num);
    /// Stores a double as text (FormatDouble), read back by GetDoubleDataByKey.
    static void SetDoubleDataByKey(std::string_view key, double num);
    /// Stores a 64-bit integer as decimal text, read back by GetLongDataByKey.
    static void SetLongDataByKey(std::string_view key, long long num);

    /// A big number stored as two keys: the mantissa as double text under key, the exponent as
    /// an int under key + "Unit". An absent pair reads as zero with exponent 1. The two keys
    /// are written between two commits, so they are saved together.
    static BigNumber GetBigNumberByKey(std::string_view key);
    static void SetBigNumberByKey(std::string_view key, const BigNumber& value);

    /// Forces everything written so far onto persistent storage (inside a SaveAction: as the
    /// action closes).
    static void SaveData();

    /// The general decimal text of a double with up to 15 significant digits, in the invariant
    /// notation ("1234.5", "1.5e+20").
    static std::string FormatDouble(double value);

    static void Reset() { MaxLevel = 0; }
};
