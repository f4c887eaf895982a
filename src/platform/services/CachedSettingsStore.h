#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/services/ISettingsStore.h"

namespace platform {

/// A settings store that answers reads from memory: what it wrote, and what it read once from
/// the store behind it. The game reads some settings every frame (the music switch while the
/// speed boost runs, the balances for the labels); with a database behind, each of those would
/// be a query. Writes, commits, the journal and everything durable go straight through, so one
/// player action is still one commit of the store behind.
///
/// Each kind of read of a key (int, float, text, presence) is asked of the store behind at most
/// once until the key is written or deleted here; a write remembers exactly what that store
/// would now give for every kind. Rollback() forgets everything remembered, since the store
/// behind drops the writes since its last commit. Nothing else may write the store behind while
/// this one wraps it.
class CachedSettingsStore final : public ISettingsStore {
public:
    explicit CachedSettingsStore(std::unique_ptr<ISettingsStore> behind);

    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    /// Every write goes through at once, so the store behind knows every key.
    std::vector<std::string> Keys() const override { return behind_->Keys(); }

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    std::uint64_t WriteCount() const override { return behind_->WriteCount(); }

    bool Commit() override { return behind_->Commit(); }
    void CommitIfDue() override { behind_->CommitIfDue(); }
    void Rollback() override;
    void Save() override { behind_->Save(); }

    void SetJournalEntry(std::string_view name, std::string_view content) override {
        behind_->SetJournalEntry(name, content);
    }
    void DeleteJournalEntry(std::string_view name) override { behind_->DeleteJournalEntry(name); }
    std::optional<std::string> GetJournalEntry(std::string_view name) const override {
        return behind_->GetJournalEntry(name);
    }
    std::string MovedAsidePath() const override { return behind_->MovedAsidePath(); }
    SaveProblem Problem() const override { return behind_->Problem(); }
    /// Only for log lines about broken values: the store behind tells best what it holds. A
    /// key known to be missing holds nothing, which is answered from memory: the game asks
    /// this after every read of a key that was never written (such as a switch left at its
    /// default), some of them every frame.
    std::optional<std::string> StoredText(std::string_view key) const override;

    /// The store behind, for whoever needs what only it offers.
    ISettingsStore& behind() { return *behind_; }
    /// How many reads went to the store behind so far (each is a query on a database).
    std::uint64_t ReadsBehind() const { return readsBehind_; }

private:
    /// What is known of one key: for each kind of read, its answer once known.
    struct Known {
        std::optional<std::optional<int>> intValue;
        std::optional<std::optional<float>> floatValue;
        std::optional<std::optional<std::string>> text;
        std::optional<bool> present;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    /// The entry of key, made empty when there is none.
    Known& Entry(std::string_view key) const;
    /// Forgets what was known of key and starts from what a write leaves.
    Known& Written(std::string_view key);

    std::unique_ptr<ISettingsStore> behind_;
    mutable std::unordered_map<std::string, Known, KeyHash, std::equal_to<>> known_;
    mutable std::uint64_t readsBehind_ = 0;
};

}  // namespace platform
