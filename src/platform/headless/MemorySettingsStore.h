#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/services/ISettingsStore.h"

namespace platform {

/// The settings store in memory, for tests: the same kinds and absent-key rules as the real
/// store, and counts of Commit() and Save() calls so a test can see that a flush was asked for.
/// Nothing outlives it, so every write counts as committed at once and Rollback() keeps them.
class MemorySettingsStore final : public ISettingsStore {
public:
    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    std::vector<std::string> Keys() const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    std::uint64_t WriteCount() const override { return writes_; }
    bool Commit() override {
        ++commitCount_;
        return true;
    }
    void CommitIfDue() override {}
    void Rollback() override {}
    void Save() override {
        ++commitCount_;
        ++saveCount_;
    }

    void SetJournalEntry(std::string_view name, std::string_view content) override;
    void DeleteJournalEntry(std::string_view name) override;
    std::optional<std::string> GetJournalEntry(std::string_view name) const override;

    int SaveCount() const { return saveCount_; }
    int CommitCount() const { return commitCount_; }
    std::size_t Size() const { return values_.size(); }

private:
    using Value = std::variant<int, float, std::string>;
    template <typename T>
    std::optional<T> Read(std::string_view key) const;

    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, std::string, std::less<>> journal_;
    int saveCount_ = 0;
    int commitCount_ = 0;
    std::uint64_t writes_ = 0;
};

}  // namespace platform
