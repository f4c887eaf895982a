#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/services/ISettingsStore.h"

namespace platform {

/// The settings store in memory, for tests: the same kinds and absent-key rules as the real
/// store, and a count of Save() calls so a test can see that a flush was asked for.
class MemorySettingsStore final : public ISettingsStore {
public:
    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void Save() override { ++saveCount_; }

    int SaveCount() const { return saveCount_; }
    std::size_t Size() const { return values_.size(); }

private:
    using Value = std::variant<int, float, std::string>;
    template <typename T>
    std::optional<T> Read(std::string_view key) const;

    std::map<std::string, Value, std::less<>> values_;
    int saveCount_ = 0;
};

}  // namespace platform
