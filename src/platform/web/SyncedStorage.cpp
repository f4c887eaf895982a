/*
 * Wraps the settings store and the record files so that successful writes are followed by a call
 * to persist. A settings write goes to the inner store and starts a timer through Wrote; Commit,
 * CommitIfDue or Save later finishes the job and persists. File writes persist straight away.
 */
#include "platform/web/SyncedStorage.h"

namespace platform {

namespace {
constexpr std::chrono::seconds CommitDelay{1};
}

SyncedSettingsStore::SyncedSettingsStore(std::unique_ptr<ISettingsStore> inner,
                                         std::function<void()> persist)
    : inner_(std::move(inner)), persist_(std::move(persist)) {}

void SyncedSettingsStore::Wrote() {
    // Only the first write since the last commit sets the time, so later ones cannot put it off:
    // writes at 0 and 0.9 seconds are both due at 1.
    if (!pending_) {
        pending_ = true;
        oldestPending_ = std::chrono::steady_clock::now();
    }
}

void SyncedSettingsStore::SetInt(std::string_view key, int value) {
    inner_->SetInt(key, value);
    Wrote();
}

void SyncedSettingsStore::SetFloat(std::string_view key, float value) {
    inner_->SetFloat(key, value);
    Wrote();
}

void SyncedSettingsStore::SetString(std::string_view key, std::string_view value) {
    inner_->SetString(key, value);
    Wrote();
}

void SyncedSettingsStore::DeleteKey(std::string_view key) {
    inner_->DeleteKey(key);
    Wrote();
}

void SyncedSettingsStore::SetJournalEntry(std::string_view name, std::string_view content) {
    inner_->SetJournalEntry(name, content);
    Wrote();
}

void SyncedSettingsStore::DeleteJournalEntry(std::string_view name) {
    inner_->DeleteJournalEntry(name);
    Wrote();
}

bool SyncedSettingsStore::Commit() {
    const bool hadWrites = pending_;
    // On failure pending_ and its time stay as they are, so the next CommitIfDue tries again.
    if (!inner_->Commit()) {
        return false;
    }
    pending_ = false;
    if (hadWrites) {
        persist_();
    }
    return true;
}

void SyncedSettingsStore::CommitIfDue() {
    if (pending_ && std::chrono::steady_clock::now() - oldestPending_ >= CommitDelay) {
        Commit();
    }
}

void SyncedSettingsStore::Rollback() {
    inner_->Rollback();
    pending_ = false;
}

void SyncedSettingsStore::Save() {
    inner_->Save();
    pending_ = false;
    // Persists even when nothing was pending, unlike Commit.
    persist_();
}

bool SyncedFiles::WriteText(std::string_view path, std::string_view content) {
    const bool written = inner_->WriteText(path, content);
    if (written) {
        persist_();
    }
    return written;
}

}  // namespace platform
