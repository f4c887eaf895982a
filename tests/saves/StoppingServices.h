#pragma once

#include <memory>
#include <string>

#include "platform/desktop/DiskFiles.h"
#include "platform/desktop/SqliteSettingsStore.h"

namespace saves_support {

/// What a killed process leaves its stack with: nothing the game catches (not a std::exception).
struct KilledProcess {};

/// Counts the durable writes (record file replacements, settings commits) of the files and
/// settings doubles below and kills the "process" at the first one past its allowance: that
/// write does not happen, KilledProcess is thrown, the settings store forgets what it did not
/// commit, and from then on every write is ignored, as nothing runs after a kill.
class Stopper {
public:
    /// Allows `writes` more durable writes from now on.
    void AllowMore(int writes) { allowed_ = done_ + writes; }
    int Done() const { return done_; }
    bool Stopped() const { return stopped_; }

    /// True when the write may happen; throws KilledProcess for the first one past the allowance.
    bool BeforeDurableWrite() {
        if (stopped_) {
            return false;
        }
        if (allowed_ >= 0 && done_ >= allowed_) {
            Kill();
            throw KilledProcess{};
        }
        ++done_;
        return true;
    }
    /// The process dies now (also right after the last write of an action).
    void Kill() {
        stopped_ = true;
        if (store_) {
            store_->Rollback();
        }
    }
    void Watch(platform::ISettingsStore* store) { store_ = store; }

private:
    int allowed_ = -1;
    int done_ = 0;
    bool stopped_ = false;
    platform::ISettingsStore* store_ = nullptr;
};

class StoppingFiles final : public platform::IFiles {
public:
    StoppingFiles(const std::string& folder, Stopper& stopper)
        : files_(folder), stopper_(stopper) {}
    std::string PrivateDirectory() const override { return files_.PrivateDirectory(); }
    bool Exists(std::string_view path) const override { return files_.Exists(path); }
    std::optional<std::string> ReadText(std::string_view path) const override {
        return files_.ReadText(path);
    }
    bool WriteText(std::string_view path, std::string_view content) override {
        return stopper_.BeforeDurableWrite() && files_.WriteText(path, content);
    }

private:
    platform::DiskFiles files_;
    Stopper& stopper_;
};

/// The real settings database whose commits count as durable writes. Its clock stands still,
/// so only actions, SaveData and the quit commit (never the once-a-second commit), and every
/// run of an action makes the same writes.
class StoppingStore final : public platform::ISettingsStore {
public:
    StoppingStore(const std::string& database, Stopper& stopper)
        : store_(database, std::chrono::seconds(5),
                 [] { return std::chrono::steady_clock::time_point(); }),
          stopper_(stopper) {
        stopper_.Watch(&store_);
    }
    ~StoppingStore() override { stopper_.Watch(nullptr); }

    std::optional<int> GetInt(std::string_view key) const override { return store_.GetInt(key); }
    std::optional<float> GetFloat(std::string_view key) const override {
        return store_.GetFloat(key);
    }
    std::optional<std::string> GetString(std::string_view key) const override {
        return store_.GetString(key);
    }
    bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
    void SetInt(std::string_view key, int value) override {
        if (!stopper_.Stopped())
            store_.SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        if (!stopper_.Stopped())
            store_.SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        if (!stopper_.Stopped())
            store_.SetString(key, value);
    }
    void DeleteKey(std::string_view key) override {
        if (!stopper_.Stopped())
            store_.DeleteKey(key);
    }
    std::uint64_t WriteCount() const override { return store_.WriteCount(); }
    bool Commit() override { return stopper_.BeforeDurableWrite() && store_.Commit(); }
    void CommitIfDue() override {}
    void Rollback() override { store_.Rollback(); }
    void Save() override {
        if (stopper_.BeforeDurableWrite())
            store_.Save();
    }
    void SetJournalEntry(std::string_view name, std::string_view content) override {
        if (!stopper_.Stopped())
            store_.SetJournalEntry(name, content);
    }
    void DeleteJournalEntry(std::string_view name) override {
        if (!stopper_.Stopped())
            store_.DeleteJournalEntry(name);
    }
    std::optional<std::string> GetJournalEntry(std::string_view name) const override {
        return store_.GetJournalEntry(name);
    }

private:
    platform::SqliteSettingsStore store_;
    Stopper& stopper_;
};

}  // namespace saves_support
