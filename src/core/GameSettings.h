#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// A packaging error in the build settings: the game cannot run without them.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The settings of the build, read once from the text resource "settings" (assets/settings.json).
/// Only `recordKey` is required; the other fields are optional and stay empty when absent.
struct GameSettings {
    /// The key of the record files: exactly 32 bytes (32 decimal digits in the shipped build).
    std::string recordKey;
    std::string appId;
    std::string appVersion;
    /// Leaderboard ids by name (for example "income").
    std::map<std::string, std::string, std::less<>> leaderboardIds;
    /// Server addresses by name (for example "promotion", "engagement").
    std::map<std::string, std::string, std::less<>> serverAddresses;
    /// Host names of the internet time servers, tried in order.
    std::vector<std::string> timeServers;
    /// Advertising ids by placement or network name.
    std::map<std::string, std::string, std::less<>> adIds;
    /// The rating prompt's feedback address (opened as "mailto:").
    std::string supportMail;
    /// The store pages the rating prompt opens: "android" (the default) or "ios".
    std::string storePlatform = "android";
    std::string iosAppId;
    std::string androidPackage;
    /// The attribution service's developer key.
    std::string attributionKey;
    /// The attribution events of player levels 16 to 30, in level order (fifteen names, or none).
    std::vector<std::string> gatedLevelEvents;

    /// The settings of this build, loaded through IAssets on first use. Throws SettingsError
    /// when the resource is missing or malformed.
    static const GameSettings& Get();
    /// Parses a settings text; throws SettingsError naming what is wrong.
    static GameSettings Parse(std::string_view jsonText);
    /// Forgets the loaded settings (tests, a fresh start).
    static void Reset();
};
