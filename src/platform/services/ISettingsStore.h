#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The durable key-value store behind the player's scalar progress. Each key holds one value of
/// one kind (int, float or text); writing a key replaces its value and its kind. A read of a key
/// that is absent, or that holds another kind, gives nothing, and the caller picks the default.
///
/// Writes are read back at once but become durable together, at the next Commit(): a process
/// killed before it loses every write since the last commit, one killed after keeps them all,
/// never a part of them. So writes that belong together (the two keys of a big number, the
/// balances of one player action) are made between two commits.
class ISettingsStore {
public:
    static constexpr std::string_view ServiceName = "settings store";
    virtual ~ISettingsStore() = default;

    virtual std::optional<int> GetInt(std::string_view key) const = 0;
    virtual std::optional<float> GetFloat(std::string_view key) const = 0;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    /// Every key the store holds now, waiting writes included, in key order (a save code carries
    /// them all). A store that cannot list its keys gives none.
    virtual std::vector<std::string> Keys() const { return {}; }
    /// The value stored under key as text, whatever its kind, for a log line about a value
    /// that cannot be used; nothing when the key is absent.
    virtual std::optional<std::string> StoredText(std::string_view key) const {
        if (std::optional<std::string> text = GetString(key)) {
            return text;
        }
        if (std::optional<int> number = GetInt(key)) {
            return std::to_string(*number);
        }
        if (std::optional<float> number = GetFloat(key)) {
            return std::to_string(*number);
        }
        return HasKey(key) ? std::optional<std::string>("(unreadable)") : std::nullopt;
    }

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    /// How many writes (sets and deletes) the store has taken so far; it only grows.
    virtual std::uint64_t WriteCount() const = 0;

    /// Makes every write since the last commit durable in one step: it survives a process
    /// killed right after this returns true. On false (a full disk) the writes stay waiting
    /// and are read back as before; the next commit tries again.
    virtual bool Commit() = 0;
    /// Commits when the oldest write not yet committed is at least a second old (wall time).
    /// Called between frames, where nothing is half written.
    virtual void CommitIfDue() = 0;
    /// Forgets every write since the last commit, as a killed process would.
    virtual void Rollback() = 0;
    /// Commits, then forces everything onto persistent storage (a full sync).
    virtual void Save() = 0;

    /// The journal: named texts that commit together with the values. A change that also
    /// replaces files puts the new content of each file here, commits, then writes the files and
    /// deletes the entries; whoever finds an entry at start writes its file again first.
    virtual void SetJournalEntry(std::string_view name, std::string_view content) = 0;
    virtual void DeleteJournalEntry(std::string_view name) = 0;
    virtual std::optional<std::string> GetJournalEntry(std::string_view name) const = 0;

    /// When the store found its database unreadable at start and began a new one: where the old
    /// one was kept, so the game can tell the player. "" otherwise.
    virtual std::string MovedAsidePath() const { return {}; }

    /// Why progress is not being saved: the last commit failed (or no database could be
    /// opened at all). None again once a commit succeeds.
    enum class SaveProblem { None, DiskFull, ReadOnly, Failed };
    virtual SaveProblem Problem() const { return SaveProblem::None; }
};

}  // namespace platform
