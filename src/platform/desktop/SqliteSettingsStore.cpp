#include "platform/desktop/SqliteSettingsStore.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "platform/services/Services.h"

namespace platform {
namespace {

constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL "
    "CHECK(kind IN ('int','float','string')), value NOT NULL)";

std::string FloatText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr
               ? std::string()
               : std::string(text,
                             static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& out) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

void Bind(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::string databasePath)
    : path_(std::move(databasePath)) {
    if (Open(path_)) {
        return;
    }
    Services::Log().Error("settings store " + path_ + " cannot be opened or read");
    MoveAside();
    if (Open(path_)) {
        Services::Log().Error(
            "settings store: started a fresh " + path_ +
            (movedAside_.empty() ? "" : "; the old one is kept as " + movedAside_));
        return;
    }
    inMemoryOnly_ = true;
    if (!Open(":memory:")) {
        // SQLite cannot even give us a memory database: nothing is left to run on.
        throw std::runtime_error("settings store: SQLite cannot open a database at all");
    }
    Services::Log().Error("settings store: " + path_ +
                          " is unusable; progress is kept in memory and NOT saved this run");
}

SqliteSettingsStore::~SqliteSettingsStore() {
    Close();
}

bool SqliteSettingsStore::Open(const std::string& path) {
    Close();
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        ReportFailure("open");
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // quick_check reads every page, so a damaged file is found now rather than at the first
    // write in the middle of a game.
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", Schema};
    for (const char* sql : setup) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            ReportFailure(sql);
            Close();
            return false;
        }
    }
    sqlite3_stmt* check = nullptr;
    bool healthy =
        sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW && ColumnText(check, 0) == "ok";
    sqlite3_finalize(check);
    if (!healthy) {
        ReportFailure("quick_check");
        Close();
        return false;
    }
    if (sqlite3_prepare_v2(db_, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &select_,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                           "value = excluded.value",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr) !=
            SQLITE_OK) {
        ReportFailure("prepare");
        Close();
        return false;
    }
    return true;
}

void SqliteSettingsStore::Close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    select_ = upsert_ = delete_ = nullptr;
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void SqliteSettingsStore::MoveAside() {
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) {
        return;
    }
    const std::string aside = path_ + ".corrupt-" + std::to_string(std::time(nullptr));
    std::filesystem::rename(path_, aside, error);
    if (error) {
        Services::Log().Error("settings store: cannot move " + path_ +
                              " aside: " + error.message());
        return;
    }
    for (const char* companion : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path_ + companion, ignored)) {
            std::filesystem::rename(path_ + companion, aside + companion, ignored);
        }
    }
    movedAside_ = aside;
    Services::Log().Error("settings store: moved the unreadable " + path_ + " to " + aside);
}

void SqliteSettingsStore::ReportFailure(std::string_view what) const {
    Services::Log().Error("settings store " + path_ + ": " + std::string(what) +
                          " failed: " + (db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory"));
}

sqlite3_stmt* SqliteSettingsStore::Find(std::string_view key, std::string& kind) const {
    sqlite3_reset(select_);
    Bind(select_, 1, key);
    const int result = sqlite3_step(select_);
    if (result == SQLITE_ROW) {
        kind = ColumnText(select_, 0);
        return select_;
    }
    if (result != SQLITE_DONE) {
        ReportFailure("read of " + std::string(key));
    }
    sqlite3_reset(select_);
    return nullptr;
}

std::optional<int> SqliteSettingsStore::GetInt(std::string_view key) const {
    std::string kind;
    sqlite3_stmt* row = Find(key, kind);
    std::optional<int> value;
    if (row != nullptr && kind == "int") {
        if (sqlite3_column_type(row, 1) == SQLITE_INTEGER) {
            // A 64-bit value beyond an int is no value of this key; the caller's default applies.
            const sqlite3_int64 wide = sqlite3_column_int64(row, 1);
            if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()) {
                value = static_cast<int>(wide);
            } else {
                Services::Log().Error("settings.db: " + std::string(key) + " holds " +
                                      std::to_string(wide) + ", beyond an int; it is ignored");
            }
        } else {
            int parsed = 0;
            if (ParseNumber(ColumnText(row, 1), parsed)) {
                value = parsed;
            }
        }
    }
    sqlite3_reset(select_);
    return value;
}

std::optional<float> SqliteSettingsStore::GetFloat(std::string_view key) const {
    std::string kind;
    sqlite3_stmt* row = Find(key, kind);
    std::optional<float> value;
    if (row != nullptr && kind == "float") {
        const int type = sqlite3_column_type(row, 1);
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            // Beyond the float range is infinite, which the game's reader refuses with a log line.
            const double wide = sqlite3_column_double(row, 1);
            value = std::fabs(wide) <= std::numeric_limits<float>::max()
                        ? static_cast<float>(wide)
                        : std::copysign(std::numeric_limits<float>::infinity(), wide);
        } else {
            float parsed = 0;
            if (ParseNumber(ColumnText(row, 1), parsed)) {
                value = parsed;
            }
        }
    }
    sqlite3_reset(select_);
    return value;
}

std::optional<std::string> SqliteSettingsStore::GetString(std::string_view key) const {
    std::string kind;
    sqlite3_stmt* row = Find(key, kind);
    std::optional<std::string> value;
    if (row != nullptr && kind == "string") {
        value = ColumnText(row, 1);
    }
    sqlite3_reset(select_);
    return value;
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
    std::string kind;
    const bool found = Find(key, kind) != nullptr;
    sqlite3_reset(select_);
    return found;
}

void SqliteSettingsStore::Write(std::string_view key, std::string_view kind, int intValue,
                                std::string_view textValue, bool isInt) {
    sqlite3_reset(upsert_);
    Bind(upsert_, 1, key);
    Bind(upsert_, 2, kind);
    if (isInt) {
        sqlite3_bind_int(upsert_, 3, intValue);
    } else {
        Bind(upsert_, 3, textValue);
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
        ReportFailure("write of " + std::string(key));
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
    Write(key, "int", value, {}, true);
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
    Write(key, "float", 0, FloatText(value), false);
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, "string", 0, value, false);
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    sqlite3_reset(delete_);
    Bind(delete_, 1, key);
    if (sqlite3_step(delete_) != SQLITE_DONE) {
        ReportFailure("delete of " + std::string(key));
    }
    sqlite3_reset(delete_);
}

void SqliteSettingsStore::Save() {
    // A full checkpoint syncs the WAL, copies it into the database file and syncs that too.
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) !=
            SQLITE_OK &&
        !inMemoryOnly_) {
        ReportFailure("checkpoint");
    }
}

}  // namespace platform
