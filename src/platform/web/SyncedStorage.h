#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/services/IFiles.h"
#include "platform/services/ISettingsStore.h"

namespace platform {

/// The settings store in the browser: the desktop's store on the in-memory data folder, and
/// after every commit that made writes durable the folder is copied into IndexedDB (`persist`).
/// Commit-if-due keeps the desktop's rule: a write waits at most a second (wall time).
class SyncedSettingsStore final : public ISettingsStore {
public:
    SyncedSettingsStore(std::unique_ptr<ISettingsStore> inner, std::function<void()> persist);

    std::optional<int> GetInt(std::string_view key) const override { return inner_->GetInt(key); }
    std::optional<float> GetFloat(std::string_view key) const override {
        return inner_->GetFloat(key);
    }
    std::optional<std::string> GetString(std::string_view key) const override {
        return inner_->GetString(key);
    }
    bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
    std::vector<std::string> Keys() const override { return inner_->Keys(); }
    std::optional<std::string> StoredText(std::string_view key) const override {
        return inner_->StoredText(key);
    }
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    std::uint64_t WriteCount() const override { return inner_->WriteCount(); }
    bool Commit() override;
    void CommitIfDue() override;
    void Rollback() override;
    void Save() override;
    void SetJournalEntry(std::string_view name, std::string_view content) override;
    void DeleteJournalEntry(std::string_view name) override;
    std::optional<std::string> GetJournalEntry(std::string_view name) const override {
        return inner_->GetJournalEntry(name);
    }
    std::string MovedAsidePath() const override { return inner_->MovedAsidePath(); }
    SaveProblem Problem() const override { return inner_->Problem(); }

private:
    void Wrote();

    std::unique_ptr<ISettingsStore> inner_;
    std::function<void()> persist_;
    bool pending_ = false;
    std::chrono::steady_clock::time_point oldestPending_;
};

/// The record files in the browser: the desktop's files on the in-memory data folder, copied
/// into IndexedDB after every write.
class SyncedFiles final : public IFiles {
public:
    SyncedFiles(std::unique_ptr<IFiles> inner, std::function<void()> persist)
        : inner_(std::move(inner)), persist_(std::move(persist)) {}

    std::string PrivateDirectory() const override { return inner_->PrivateDirectory(); }
    bool Exists(std::string_view path) const override { return inner_->Exists(path); }
    std::optional<std::string> ReadText(std::string_view path) const override {
        return inner_->ReadText(path);
    }
    bool WriteText(std::string_view path, std::string_view content) override;
    bool CreateFolder(std::string_view path) override { return inner_->CreateFolder(path); }
    Entry Kind(std::string_view path) const override { return inner_->Kind(path); }
    /// A damaged file kept aside is a change of the folder too.
    std::string MoveAside(std::string_view path) override {
        std::string kept = inner_->MoveAside(path);
        persist_();
        return kept;
    }

private:
    std::unique_ptr<IFiles> inner_;
    std::function<void()> persist_;
};

}  // namespace platform
