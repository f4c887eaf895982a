/*
 * Turns the JSON resource "settings" into a GameSettings object that is built at the first Get and
 * shared from then on. Parse checks each key as it copies it, through helpers that read an absent
 * key as empty but throw SettingsError for a wrong type. Get stores the result only after Parse
 * succeeds, so a failed load leaves nothing behind and the next Get tries again.
 */
#include "core/GameSettings.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/services/IAssets.h"
#include "platform/services/Services.h"

namespace {

// Compared with std::string::size(), so it counts bytes: a non-ASCII character in UTF-8 takes two
// or more of them.
constexpr std::size_t RecordKeyBytes = 32;
constexpr std::string_view ResourceName = "settings";

// The single holder that Get fills and Reset empties; null means not loaded yet. As a
// function-local static it is constructed at the first call, whatever the order in which other
// globals are initialised.
std::unique_ptr<GameSettings>& Loaded() {
    static std::unique_ptr<GameSettings> loaded;
    return loaded;
}

// Only an absent key gives the empty text. A key that is present with null or a number throws.
std::string OptionalText(const nlohmann::json& root, const char* name) {
    auto it = root.find(name);
    if (it == root.end()) {
        return std::string();
    }
    if (!it->is_string()) {
        throw SettingsError("settings: \"" + std::string(name) + "\" must be a text");
    }
    return it->get<std::string>();
}

std::map<std::string, std::string, std::less<>> OptionalTextMap(const nlohmann::json& root,
                                                                const char* name) {
    std::map<std::string, std::string, std::less<>> out;
    auto it = root.find(name);
    if (it == root.end()) {
        return out;
    }
    if (!it->is_object()) {
        throw SettingsError("settings: \"" + std::string(name) + "\" must be an object");
    }
    // One value that is not a text rejects the whole map, and the error names it by path, such as
    // "adIds.x" for key x.
    for (const auto& [key, value] : it->items()) {
        if (!value.is_string()) {
            throw SettingsError("settings: \"" + std::string(name) + "." + key +
                                "\" must be a text");
        }
        out.emplace(key, value.get<std::string>());
    }
    return out;
}

}  // namespace

GameSettings GameSettings::Parse(std::string_view jsonText) {
    // The false turns the library's exceptions off: malformed JSON comes back as a discarded value
    // and is reported as a SettingsError like the other failures.
    nlohmann::json root = nlohmann::json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        throw SettingsError("settings: the resource is not a JSON object");
    }
    GameSettings settings;
    settings.recordKey = OptionalText(root, "recordKey");
    // An absent recordKey arrives here as an empty text of size 0 and fails, which makes it the
    // one key that must be present.
    if (settings.recordKey.size() != RecordKeyBytes) {
        throw SettingsError("settings: \"recordKey\" must be exactly 32 bytes, found " +
                            std::to_string(settings.recordKey.size()));
    }
    settings.appId = OptionalText(root, "appId");
    settings.appVersion = OptionalText(root, "appVersion");
    settings.leaderboardIds = OptionalTextMap(root, "leaderboardIds");
    settings.serverAddresses = OptionalTextMap(root, "serverAddresses");
    settings.adIds = OptionalTextMap(root, "adIds");
    settings.supportMail = OptionalText(root, "supportMail");
    // An absent or empty value skips the check and leaves storePlatform as the constructor set it.
    if (std::string platform = OptionalText(root, "storePlatform"); !platform.empty()) {
        if (platform != "android" && platform != "ios") {
            throw SettingsError("settings: \"storePlatform\" must be \"android\" or \"ios\"");
        }
        settings.storePlatform = platform;
    }
    settings.iosAppId = OptionalText(root, "iosAppId");
    settings.androidPackage = OptionalText(root, "androidPackage");
    // The whole block may be absent, and so may either key in it, but a gatedLevelEvents list that
    // is present must be complete.
    if (auto it = root.find("attribution"); it != root.end()) {
        if (!it->is_object()) {
            throw SettingsError("settings: \"attribution\" must be an object");
        }
        settings.attributionKey = OptionalText(*it, "developerKey");
        if (auto events = it->find("gatedLevelEvents"); events != it->end()) {
            // Levels 16 to 30 inclusive make 30 - 16 + 1 = 15 names; the loop below keeps their
            // order.
            if (!events->is_array() || events->size() != 15) {
                throw SettingsError(
                    "settings: \"attribution.gatedLevelEvents\" must list fifteen names, for "
                    "player levels 16 to 30");
            }
            for (const auto& name : *events) {
                // The type is tested first because get<std::string>() on another type would throw
                // the library's own exception instead of SettingsError.
                if (!name.is_string() || name.get<std::string>().empty()) {
                    throw SettingsError(
                        "settings: \"attribution.gatedLevelEvents\" must hold names only");
                }
                settings.gatedLevelEvents.push_back(name.get<std::string>());
            }
        }
    }
    if (auto it = root.find("timeServers"); it != root.end()) {
        if (!it->is_array()) {
            throw SettingsError("settings: \"timeServers\" must be a list of host names");
        }
        for (const auto& host : *it) {
            if (!host.is_string()) {
                throw SettingsError("settings: \"timeServers\" must hold texts only");
            }
            settings.timeServers.push_back(host.get<std::string>());
        }
    }
    return settings;
}

// The returned reference points into the shared object and stays valid until Reset.
const GameSettings& GameSettings::Get() {
    auto& loaded = Loaded();
    if (!loaded) {
        std::optional<std::string> text =
            platform::Services::Get<platform::IAssets>().LoadText(ResourceName);
        if (!text) {
            throw SettingsError(
                "settings: the game ships no resource \"settings\" "
                "(assets/settings.json)");
        }
        loaded = std::make_unique<GameSettings>(Parse(*text));
    }
    return *loaded;
}

void GameSettings::Reset() {
    // Destroys the object, so references from earlier Get calls must no longer be used. The next
    // Get reads the resource afresh.
    Loaded().reset();
}
