#pragma once

#include <string>

#include "platform/services/ISettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// The settings store in one SQLite file, readable and seedable by tools:
///     CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,
///                        kind TEXT NOT NULL CHECK(kind IN ('int','float','string')),
///                        value NOT NULL)
/// Ints are stored as integers, floats as text in the invariant notation ("1.5"), strings as
/// text; a float seeded as a number is read as well.
///
/// The database runs in WAL mode with synchronous=NORMAL. Each write is one auto-committed
/// statement whose WAL frames reach the operating system before it returns, so it survives a
/// killed process (a power loss may take back the last writes, which Save() guards against by
/// syncing and checkpointing everything).
///
/// A database that cannot be opened or read is moved aside as "<file>.corrupt-<unix time>"
/// (with its -wal and -shm files), the error is logged, and a fresh database is started. When
/// even that fails the store keeps its values in memory for this run and logs that they will
/// not be saved.
class SqliteSettingsStore final : public ISettingsStore {
public:
    explicit SqliteSettingsStore(std::string databasePath);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

    void Save() override;

    /// Where a broken database was moved this run, or "" (for the log and tests).
    const std::string& MovedAsidePath() const { return movedAside_; }
    /// True when no database could be opened and values live in memory only.
    bool InMemoryOnly() const { return inMemoryOnly_; }

private:
    bool Open(const std::string& path);
    void Close();
    void MoveAside();
    /// Runs the select and hands back the row's kind and the statement positioned on it.
    sqlite3_stmt* Find(std::string_view key, std::string& kind) const;
    void Write(std::string_view key, std::string_view kind, int intValue,
               std::string_view textValue, bool isInt);
    void ReportFailure(std::string_view what) const;

    std::string path_;
    std::string movedAside_;
    bool inMemoryOnly_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

}  // namespace platform
