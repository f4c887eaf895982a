#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The durable key-value store behind the player's scalar progress. Each key holds one value of
/// one kind (int, float or text); writing a key replaces its value and its kind. A read of a key
/// that is absent, or that holds another kind, gives nothing, and the caller picks the default.
class ISettingsStore {
public:
    static constexpr std::string_view ServiceName = "settings store";
    virtual ~ISettingsStore() = default;

    virtual std::optional<int> GetInt(std::string_view key) const = 0;
    virtual std::optional<float> GetFloat(std::string_view key) const = 0;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    /// Each write is durable when it returns: it survives a process killed right after.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    /// Forces everything written so far onto persistent storage (a full sync).
    virtual void Save() = 0;
};

}  // namespace platform
