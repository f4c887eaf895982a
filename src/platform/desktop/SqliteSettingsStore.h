#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "platform/services/ISettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// The settings store in one SQLite file, readable and seedable by tools:
///     CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL
///                        CHECK(kind = 'int' OR kind = 'float' OR kind = 'string'),
///                        value NOT NULL)
///     CREATE TABLE journal(name TEXT PRIMARY KEY NOT NULL, content TEXT NOT NULL)
/// Ints are stored as integers, floats as text in the invariant notation ("1.5"), strings as
/// text; a float seeded as a number is read as well. A database of an older game, whose check
/// was written "kind IN (...)", is converted in place at open, keeping every row.
///
/// The rows are read once, at open, and kept with what each commit writes; a change another
/// program makes while the store is open is not seen.
///
/// Writes wait in memory (read back at once) and go into the database together, in one
/// transaction, at Commit(): the game commits at the end of each player action, at least once a
/// second between frames, on Save(), and on quit (the destructor), so a value written every
/// frame costs no commit of its own. The database runs in WAL mode with synchronous=NORMAL; a
/// commit that carries journal entries is synced in full (synchronous=FULL) before it returns,
/// because the files it stands for are written, and synced, right after.
///
/// A database that SQLite reports as corrupt or as not a database, and an empty database file
/// (nothing the game writes is ever empty, so its saves were lost), is moved aside, as
/// "<file>.corrupt-<unix time>" (then "-2", "-3", ... so an earlier copy is never replaced),
/// with its -wal and -shm files, and a fresh one is started. A database that stays busy or
/// locked by another program for the whole wait stops the start with std::runtime_error. When
/// the file cannot be opened at all the store keeps its values in memory for this run and logs
/// that they will not be saved. The database and its -wal and -shm files are private (0600);
/// the store never opens a descriptor of its own on them while SQLite has the database, since
/// closing it would drop SQLite's locks and let another reader delete the WAL under it.
///
/// A commit that fails (a full disk, a read-only file) keeps its writes waiting and says why in
/// Problem(); CommitIfDue tries again once a second until one succeeds.
class SqliteSettingsStore final : public ISettingsStore {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    /// busyWait: how long a database locked by another program is waited for.
    /// now: the wall clock of CommitIfDue (tests pass their own).
    explicit SqliteSettingsStore(std::string databasePath,
                                 std::chrono::milliseconds busyWait = std::chrono::seconds(5),
                                 Clock now = &std::chrono::steady_clock::now);
    /// Commits what is still waiting (the game is quitting).
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    std::vector<std::string> Keys() const override;
    std::optional<std::string> StoredText(std::string_view key) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    std::uint64_t WriteCount() const override { return writes_; }

    bool Commit() override;
    void CommitIfDue() override;
    void Rollback() override;
    void Save() override;

    void SetJournalEntry(std::string_view name, std::string_view content) override;
    void DeleteJournalEntry(std::string_view name) override;
    std::optional<std::string> GetJournalEntry(std::string_view name) const override;

    /// Where a broken database was moved this run, or "".
    std::string MovedAsidePath() const override { return movedAside_; }
    /// True when no database could be opened and values live in memory only.
    bool InMemoryOnly() const { return inMemoryOnly_; }
    SaveProblem Problem() const override { return inMemoryOnly_ ? unusable_ : problem_; }

private:
    /// A write not yet committed.
    struct Pending {
        enum class Kind { Int, Float, String, Deleted } kind = Kind::Deleted;
        int intValue = 0;
        float floatValue = 0;
        std::string text;
    };
    enum class OpenResult { Ok, Broken, Busy, Unusable };

    OpenResult Open(const std::string& path);
    OpenResult Fail(std::string_view what, int code);
    void Close();
    void MoveAside();
    void MigrateSchema();
    bool Exec(const char* sql);
    bool Step(sqlite3_stmt* statement, std::string_view what);
    /// The waiting write of key, or null.
    const Pending* FindPending(std::string_view key) const;
    Pending& PendingFor(std::string_view key);
    /// A row of prefs as SQLite handed it over at open (and as later commits left it): the
    /// kind, the value's storage class (SQLITE_INTEGER, ...) and the value as SQLite reads it.
    struct Stored {
        std::string kind;
        int type = 0;
        long long integer = 0;
        double real = 0;
        std::string text;
    };
    /// Reads every row of prefs into stored_: one query instead of one per key read.
    bool ReadStored();
    /// The committed row of key, or null.
    const Stored* Find(std::string_view key) const;
    /// What a commit wrote, now in the database too.
    void KeepCommitted();
    bool Flush();
    void ReportFailure(std::string_view what) const;

    std::string path_;
    std::string movedAside_;
    std::chrono::milliseconds busyWait_;
    Clock now_;
    bool inMemoryOnly_ = false;
    /// Why the last commit failed, and why no database could be opened.
    SaveProblem problem_ = SaveProblem::None;
    SaveProblem unusable_ = SaveProblem::None;
    /// The SQLite result code of the last failed statement.
    mutable int lastError_ = 0;
    /// The system's error number behind it, when there was one.
    mutable int lastErrno_ = 0;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* journalSelect_ = nullptr;
    sqlite3_stmt* journalUpsert_ = nullptr;
    sqlite3_stmt* journalDelete_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;

    /// Every committed row of prefs, by key.
    std::map<std::string, Stored, std::less<>> stored_;
    std::map<std::string, Pending, std::less<>> pending_;
    /// Journal entries not yet committed: the content, or nothing for a delete.
    std::map<std::string, std::optional<std::string>, std::less<>> pendingJournal_;
    std::chrono::steady_clock::time_point oldestPending_{};
    std::uint64_t writes_ = 0;
};

}  // namespace platform
