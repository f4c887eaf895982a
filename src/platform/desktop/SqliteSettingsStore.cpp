#include "platform/desktop/SqliteSettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <set>
#include <stdexcept>
#include <system_error>

#include <sqlite3.h>

#include "platform/services/InvariantNumbers.h"
#include "platform/services/Services.h"

namespace platform {
namespace {

// The check is spelled out with OR: SQLite builds a temporary table for an IN list every time
// the statement runs, which made each write three times as slow. The rule is the same.
constexpr const char* PrefsColumns =
    "(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL "
    "CHECK(kind = 'int' OR kind = 'float' OR kind = 'string'), value NOT NULL)";
constexpr const char* JournalSchema =
    "CREATE TABLE IF NOT EXISTS journal(name TEXT PRIMARY KEY NOT NULL, content TEXT NOT NULL)";
// Suffixes SQLite appends to the full database file name, so "settings.db" has "settings.db-wal"
// and "settings.db-shm" beside it.
constexpr const char* Companions[] = {"-wal", "-shm"};

std::string FloatText(float value) {
    char buffer[32];
    auto [end, error] = platform::ToChars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The text is fetched before its byte count, because sqlite3_column_text may convert the value and
// the count must be that of the converted form. Taking the length from SQLite keeps zero bytes
// inside a text. An SQL NULL gives an empty string.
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
    auto [end, error] = platform::FromChars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// SQLITE_TRANSIENT makes SQLite take its own copy during the call. Flush() depends on this: it
// binds the temporary string from FloatText(), which is gone before the statement runs.
void Bind(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

/// SQLite reads a name beginning with "file:" as a URI when the library was built to; a data
/// folder of that name is a folder, so such a relative name is given as "./file:...".
std::string PlainFileName(const std::string& path) {
    // "file:x.db" becomes "./file:x.db"; an absolute path begins with "/" and passes unchanged.
    return path.rfind("file:", 0) == 0 ? "./" + path : path;
}

/// The database and its companions are the player's alone. SQLite gives the -wal and -shm
/// files the mode of the database file, so creating that one private is what counts. This
/// opens a descriptor of its own, so it runs only while SQLite does not have the file: closing
/// any descriptor of a file drops every POSIX lock the process holds on it, SQLite's included.
void MakePrivateBeforeOpen(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
}

/// Companions an older game left readable by others are made private by name, which opens no
/// descriptor and so leaves SQLite's locks alone.
void MakeCompanionsPrivate(const std::string& file) {
    for (const char* companion : Companions) {
        ::chmod((file + companion).c_str(), 0600);
    }
}

/// An existing database file of zero bytes with no write-ahead log beside it: SQLite would
/// take it for a new, empty database, but the game never leaves one behind (the first thing it
/// does writes the header), so it is what is left of a save.
bool IsEmptyLeftover(const std::string& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0) {
        return false;
    }
    struct stat wal {};
    return ::lstat((file + "-wal").c_str(), &wal) != 0 || wal.st_size == 0;
}

/// What a failed statement means for the player: SQLite's result code, and the system's error
/// behind an I/O failure (a full disk or a read-only file system reach SQLite as I/O errors).
ISettingsStore::SaveProblem ProblemOf(int code, int systemError) {
    if (systemError == ENOSPC || systemError == EDQUOT) {
        return ISettingsStore::SaveProblem::DiskFull;
    }
    if (systemError == EROFS || systemError == EACCES || systemError == EPERM) {
        return ISettingsStore::SaveProblem::ReadOnly;
    }
    switch (code & 0xff) {
        case SQLITE_FULL:
            return ISettingsStore::SaveProblem::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return ISettingsStore::SaveProblem::ReadOnly;
        default:
            return ISettingsStore::SaveProblem::Failed;
    }
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::string databasePath,
                                         std::chrono::milliseconds busyWait, Clock now)
    : path_(std::move(databasePath)), busyWait_(busyWait), now_(std::move(now)) {
    OpenResult result = Open(path_);
    if (result == OpenResult::Broken) {
        MoveAside();
        result = Open(path_);
        if (result == OpenResult::Ok) {
            Services::Log().Error(
                "settings store: started a fresh " + path_ +
                (movedAside_.empty() ? "" : "; the old one is kept as " + movedAside_));
        }
    }
    if (result == OpenResult::Ok) {
        return;
    }
    if (result == OpenResult::Busy) {
        throw std::runtime_error("the settings database " + path_ +
                                 " is locked by another program; close it and start Lapdogs "
                                 "again");
    }
    inMemoryOnly_ = true;
    unusable_ = ProblemOf(lastError_, lastErrno_);
    if (Open(":memory:") != OpenResult::Ok) {
        // SQLite cannot even give us a memory database: nothing is left to run on.
        throw std::runtime_error("settings store: SQLite cannot open a database at all");
    }
    Services::Log().Error("settings store: " + path_ +
                          " is unusable; progress is kept in memory and NOT saved this run");
}

// The commit must come first, since Close() finalizes the statements it runs.
SqliteSettingsStore::~SqliteSettingsStore() {
    Commit();
    Close();
}

// Common exit for a failed Open(). The report comes before Close(), because the error message is
// read from the connection that Close() discards.
SqliteSettingsStore::OpenResult SqliteSettingsStore::Fail(std::string_view what, int code) {
    ReportFailure(what);
    Close();
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY. Without the mask the detailed variants would fall through to
    // Unusable.
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return OpenResult::Broken;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenResult::Busy;
        default:
            return OpenResult::Unusable;
    }
}

// For statements that return no rows; a row would count as a failure. The reset afterwards leaves
// the statement ready for its next run, whether it worked or not.
bool SqliteSettingsStore::Step(sqlite3_stmt* statement, std::string_view what) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) {
        ReportFailure(what);
    }
    sqlite3_reset(statement);
    return done;
}

bool SqliteSettingsStore::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        ReportFailure(sql);
        return false;
    }
    return true;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::Open(const std::string& path) {
    Close();
    const bool inMemory = path == ":memory:";
    const std::string file = inMemory ? path : PlainFileName(path);
    if (!inMemory) {
        if (IsEmptyLeftover(file)) {
            Services::Log().Error("settings store " + path_ + ": the database file is empty");
            return OpenResult::Broken;
        }
        MakePrivateBeforeOpen(file);
    }
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return Fail("open", db_ != nullptr ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM);
    }
    sqlite3_busy_timeout(db_, int(busyWait_.count()));
    const std::string prefs = std::string("CREATE TABLE IF NOT EXISTS prefs") + PrefsColumns;
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", prefs.c_str(),
                           JournalSchema};
    for (const char* sql : setup) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            return Fail(sql, sqlite3_extended_errcode(db_));
        }
    }
    // quick_check reads every page, so a damaged file is found now rather than at the first
    // write in the middle of a game.
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    const bool healthy =
        code == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW && ColumnText(check, 0) == "ok";
    code = sqlite3_extended_errcode(db_);
    sqlite3_finalize(check);
    if (!healthy) {
        return Fail("quick_check", code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE
                                       ? SQLITE_CORRUPT
                                       : code);
    }
    MigrateSchema();
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&upsert_,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET "
         "kind = excluded.kind, value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&journalSelect_, "SELECT content FROM journal WHERE name = ?1"},
        {&journalUpsert_,
         "INSERT INTO journal(name, content) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET "
         "content = excluded.content"},
        {&journalDelete_, "DELETE FROM journal WHERE name = ?1"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
    };
    for (const auto& [statement, sql] : statements) {
        if (sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) != SQLITE_OK) {
            return Fail("prepare", sqlite3_extended_errcode(db_));
        }
    }
    if (!ReadStored()) {
        return Fail("read of the settings", sqlite3_extended_errcode(db_));
    }
    if (!inMemory) {
        MakeCompanionsPrivate(file);
        // A database file the player cannot write opens for reading only: the game plays, and
        // says that it cannot save.
        if (sqlite3_db_readonly(db_, "main") == 1) {
            Services::Log().Error("settings store " + path_ +
                                  " is read-only; progress is NOT saved");
            problem_ = SaveProblem::ReadOnly;
        }
    }
    return OpenResult::Ok;
}

void SqliteSettingsStore::MigrateSchema() {
    sqlite3_stmt* query = nullptr;
    std::string sql;
    if (sqlite3_prepare_v2(db_,
                           "SELECT sql FROM sqlite_master WHERE type = 'table' AND "
                           "name = 'prefs'",
                           -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW) {
        sql = ColumnText(query, 0);
    }
    sqlite3_finalize(query);
    if (sql.find("kind = 'int' OR") != std::string::npos) {
        return;
    }
    // An older game's table, whose IN check costs a temporary table per write: the rows move
    // into a table of the same columns and rule in one transaction, so a kill keeps one or the
    // other whole.
    const std::string create = std::string("CREATE TABLE prefs_new") + PrefsColumns;
    const bool migrated = Exec("BEGIN IMMEDIATE") && Exec(create.c_str()) &&
                          Exec(
                              "INSERT INTO prefs_new(key, kind, value) "
                              "SELECT key, kind, value FROM prefs") &&
                          Exec("DROP TABLE prefs") &&
                          Exec("ALTER TABLE prefs_new RENAME TO prefs") && Exec("COMMIT");
    if (!migrated) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Services::Log().Error("settings store " + path_ +
                              ": the table of an older game is kept as it was");
    }
}

void SqliteSettingsStore::Close() {
    for (sqlite3_stmt** statement : {&upsert_, &delete_, &journalSelect_, &journalUpsert_,
                                     &journalDelete_, &begin_, &commit_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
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
    const std::string base = path_ + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string aside = base;
    for (int n = 2;
         std::filesystem::exists(aside, error) || std::filesystem::exists(aside + "-wal", error);
         ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::filesystem::rename(path_, aside, error);
    if (error) {
        Services::Log().Error("settings store: cannot move " + path_ +
                              " aside: " + error.message());
        return;
    }
    for (const char* companion : Companions) {
        std::error_code ignored;
        if (std::filesystem::exists(path_ + companion, ignored)) {
            std::filesystem::rename(path_ + companion, aside + companion, ignored);
        }
    }
    movedAside_ = aside;
    Services::Log().Error("settings store: moved the unreadable " + path_ + " to " + aside);
}

void SqliteSettingsStore::ReportFailure(std::string_view what) const {
    lastError_ = db_ != nullptr ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
    lastErrno_ = db_ != nullptr ? sqlite3_system_errno(db_) : 0;
    Services::Log().Error("settings store " + path_ + ": " + std::string(what) +
                          " failed: " + (db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory"));
}

// A waiting delete is returned as well, with kind Deleted, so a non-null result does not mean that
// the key has a value. The lookup compares the view directly and builds no string.
const SqliteSettingsStore::Pending* SqliteSettingsStore::FindPending(std::string_view key) const {
    auto it = pending_.find(key);
    return it == pending_.end() ? nullptr : &it->second;
}

// The entry point of the setters and DeleteKey(). The clock starts with the first waiting write
// and later ones leave it alone; otherwise a value written every frame would keep pushing its
// commit away. A new entry starts as Deleted, so the caller must set the kind.
SqliteSettingsStore::Pending& SqliteSettingsStore::PendingFor(std::string_view key) {
    ++writes_;
    if (pending_.empty() && pendingJournal_.empty()) {
        oldestPending_ = now_();
    }
    // A key written every frame is found and overwritten in place: nothing is allocated.
    auto it = pending_.find(key);
    if (it == pending_.end()) {
        it = pending_.emplace(std::string(key), Pending{}).first;
    }
    return it->second;
}

bool SqliteSettingsStore::ReadStored() {
    stored_.clear();
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &all, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(all)) == SQLITE_ROW) {
        // Each value is read the way its storage class is read, text last: reading a number as
        // text may convert it in place.
        Stored row;
        row.kind = ColumnText(all, 1);
        row.type = sqlite3_column_type(all, 2);
        if (row.type == SQLITE_INTEGER) {
            row.integer = sqlite3_column_int64(all, 2);
            row.real = double(row.integer);
        } else if (row.type == SQLITE_FLOAT) {
            row.real = sqlite3_column_double(all, 2);
        }
        row.text = ColumnText(all, 2);
        stored_.insert_or_assign(ColumnText(all, 0), std::move(row));
    }
    sqlite3_finalize(all);
    return result == SQLITE_DONE;
}

const SqliteSettingsStore::Stored* SqliteSettingsStore::Find(std::string_view key) const {
    auto it = stored_.find(key);
    return it == stored_.end() ? nullptr : &it->second;
}

void SqliteSettingsStore::KeepCommitted() {
    // The rows as the statements of Flush wrote them: ints bound as integers, floats and
    // strings as text.
    for (const auto& [key, waiting] : pending_) {
        if (waiting.kind == Pending::Kind::Deleted) {
            if (auto it = stored_.find(key); it != stored_.end()) {
                stored_.erase(it);
            }
            continue;
        }
        Stored row;
        switch (waiting.kind) {
            case Pending::Kind::Int:
                row.kind = "int";
                row.type = SQLITE_INTEGER;
                row.integer = waiting.intValue;
                row.real = double(waiting.intValue);
                row.text = std::to_string(waiting.intValue);
                break;
            case Pending::Kind::Float:
                row.kind = "float";
                row.type = SQLITE_TEXT;
                row.text = FloatText(waiting.floatValue);
                break;
            default:
                row.kind = "string";
                row.type = SQLITE_TEXT;
                row.text = waiting.text;
                break;
        }
        if (auto it = stored_.find(key); it != stored_.end()) {
            it->second = std::move(row);
        } else {
            stored_.emplace(key, std::move(row));
        }
    }
}

std::optional<int> SqliteSettingsStore::GetInt(std::string_view key) const {
    if (const Pending* waiting = FindPending(key)) {
        return waiting->kind == Pending::Kind::Int ? std::optional<int>(waiting->intValue)
                                                   : std::nullopt;
    }
    const Stored* row = Find(key);
    std::optional<int> value;
    if (row != nullptr && row->kind == "int") {
        if (row->type == SQLITE_INTEGER) {
            // A 64-bit value beyond an int is no value of this key; the caller's default applies.
            const long long wide = row->integer;
            if (wide >= std::numeric_limits<int>::min() &&
                wide <= std::numeric_limits<int>::max()) {
                value = static_cast<int>(wide);
            } else {
                Services::Log().Error("settings.db: " + std::string(key) + " holds " +
                                      std::to_string(wide) + ", beyond an int; it is ignored");
            }
        } else {
            int parsed = 0;
            if (ParseNumber(row->text, parsed)) {
                value = parsed;
            }
        }
    }
    return value;
}

std::optional<float> SqliteSettingsStore::GetFloat(std::string_view key) const {
    if (const Pending* waiting = FindPending(key)) {
        return waiting->kind == Pending::Kind::Float ? std::optional<float>(waiting->floatValue)
                                                     : std::nullopt;
    }
    const Stored* row = Find(key);
    std::optional<float> value;
    if (row != nullptr && row->kind == "float") {
        if (row->type == SQLITE_INTEGER || row->type == SQLITE_FLOAT) {
            // Beyond the float range is infinite, which the game's reader refuses with a log line.
            const double wide = row->real;
            value = std::fabs(wide) <= std::numeric_limits<float>::max()
                        ? static_cast<float>(wide)
                        : std::copysign(std::numeric_limits<float>::infinity(), wide);
        } else {
            float parsed = 0;
            if (ParseNumber(row->text, parsed)) {
                value = parsed;
            }
        }
    }
    return value;
}

std::optional<std::string> SqliteSettingsStore::GetString(std::string_view key) const {
    if (const Pending* waiting = FindPending(key)) {
        return waiting->kind == Pending::Kind::String ? std::optional<std::string>(waiting->text)
                                                      : std::nullopt;
    }
    const Stored* row = Find(key);
    if (row != nullptr && row->kind == "string") {
        return row->text;
    }
    return std::nullopt;
}

std::vector<std::string> SqliteSettingsStore::Keys() const {
    std::set<std::string, std::less<>> keys;
    for (const auto& [key, row] : stored_) {
        keys.insert(key);
    }
    for (const auto& [key, waiting] : pending_) {
        if (waiting.kind == Pending::Kind::Deleted) {
            keys.erase(key);
        } else {
            keys.insert(key);
        }
    }
    return {keys.begin(), keys.end()};
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
    if (const Pending* waiting = FindPending(key)) {
        return waiting->kind != Pending::Kind::Deleted;
    }
    return Find(key) != nullptr;
}

std::optional<std::string> SqliteSettingsStore::StoredText(std::string_view key) const {
    if (FindPending(key)) {
        return ISettingsStore::StoredText(key);
    }
    const Stored* row = Find(key);
    return row != nullptr ? std::optional<std::string>(row->text) : std::nullopt;
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
    Pending& waiting = PendingFor(key);
    waiting.kind = Pending::Kind::Int;
    waiting.intValue = value;
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
    Pending& waiting = PendingFor(key);
    waiting.kind = Pending::Kind::Float;
    waiting.floatValue = value;
}

// Intended for repeated writes too: assign reuses the buffer the waiting entry already has when it
// is large enough.
void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    Pending& waiting = PendingFor(key);
    waiting.kind = Pending::Kind::String;
    waiting.text.assign(value);
}

// The entry stays in the map as a marker instead of being erased. It hides the row still in the
// database from the getters and tells Flush() to delete it.
void SqliteSettingsStore::DeleteKey(std::string_view key) {
    PendingFor(key).kind = Pending::Kind::Deleted;
}

// Starts the same clock as PendingFor(), so journal entries and settings share one deadline, but
// does not raise WriteCount(). A second entry of the same name replaces the first.
void SqliteSettingsStore::SetJournalEntry(std::string_view name, std::string_view content) {
    if (pending_.empty() && pendingJournal_.empty()) {
        oldestPending_ = now_();
    }
    pendingJournal_.insert_or_assign(std::string(name), std::string(content));
}

void SqliteSettingsStore::DeleteJournalEntry(std::string_view name) {
    if (pending_.empty() && pendingJournal_.empty()) {
        oldestPending_ = now_();
    }
    // An empty optional marks the delete; it differs from an entry whose content is an empty
    // string.
    pendingJournal_.insert_or_assign(std::string(name), std::nullopt);
}

std::optional<std::string> SqliteSettingsStore::GetJournalEntry(std::string_view name) const {
    auto it = pendingJournal_.find(name);
    if (it != pendingJournal_.end()) {
        // For a waiting delete this is an empty optional, so the row still in the database is not
        // consulted.
        return it->second;
    }
    sqlite3_reset(journalSelect_);
    Bind(journalSelect_, 1, name);
    std::optional<std::string> content;
    const int result = sqlite3_step(journalSelect_);
    if (result == SQLITE_ROW) {
        content = ColumnText(journalSelect_, 0);
    } else if (result != SQLITE_DONE) {
        ReportFailure("read of journal entry " + std::string(name));
    }
    sqlite3_reset(journalSelect_);
    return content;
}

bool SqliteSettingsStore::Flush() {
    // The files a journal entry stands for are written and synced right after this commit,
    // so the commit itself must be on the disk first, not only handed to the system.
    const bool fullSync = !pendingJournal_.empty() && !inMemoryOnly_;
    if (fullSync) {
        Exec("PRAGMA synchronous=FULL");
    }
    // A lone write commits by itself; more go in one transaction.
    const bool alone = pending_.size() + pendingJournal_.size() == 1;
    bool ok = alone || Step(begin_, "begin");
    auto run = [this, &ok](sqlite3_stmt* statement, std::string_view what, std::string_view name) {
        if (ok && sqlite3_step(statement) != SQLITE_DONE) {
            ReportFailure(std::string(what) + " of " + std::string(name));
            ok = false;
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    };
    for (const auto& [key, waiting] : pending_) {
        if (waiting.kind == Pending::Kind::Deleted) {
            Bind(delete_, 1, key);
            run(delete_, "delete", key);
            continue;
        }
        Bind(upsert_, 1, key);
        switch (waiting.kind) {
            case Pending::Kind::Int:
                Bind(upsert_, 2, "int");
                sqlite3_bind_int(upsert_, 3, waiting.intValue);
                break;
            case Pending::Kind::Float:
                Bind(upsert_, 2, "float");
                Bind(upsert_, 3, FloatText(waiting.floatValue));
                break;
            default:
                Bind(upsert_, 2, "string");
                Bind(upsert_, 3, waiting.text);
                break;
        }
        run(upsert_, "write", key);
    }
    for (const auto& [name, content] : pendingJournal_) {
        sqlite3_stmt* statement = content ? journalUpsert_ : journalDelete_;
        Bind(statement, 1, name);
        if (content) {
            Bind(statement, 2, *content);
        }
        run(statement, "journal write", name);
    }
    ok = ok && (alone || Step(commit_, "commit"));
    if (!ok && !alone) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (fullSync) {
        Exec("PRAGMA synchronous=NORMAL");
    }
    return ok;
}

bool SqliteSettingsStore::Commit() {
    if (pending_.empty() && pendingJournal_.empty()) {
        return true;
    }
    // A failed commit (a full disk) keeps the writes waiting, so the game reads what it wrote
    // and the next commit tries again; the once-a-second commit waits a second before it does.
    if (!Flush()) {
        problem_ = ProblemOf(lastError_, lastErrno_);
        oldestPending_ = now_();
        return false;
    }
    if (problem_ != SaveProblem::None) {
        Services::Log().Error("settings store " + path_ + ": saving works again");
        problem_ = SaveProblem::None;
    }
    KeepCommitted();
    pending_.clear();
    pendingJournal_.clear();
    return true;
}

// With a first write at 10.0 s and another at 10.5 s, the first call at 11.0 s or later commits
// both. A failed commit leaves oldestPending_ as it was, so the next call tries again.
void SqliteSettingsStore::CommitIfDue() {
    if ((!pending_.empty() || !pendingJournal_.empty()) &&
        now_() - oldestPending_ >= std::chrono::seconds(1)) {
        Commit();
    }
}

// Drops what was set or deleted since the last successful commit; getters then see the database
// again. WriteCount() is not lowered.
void SqliteSettingsStore::Rollback() {
    pending_.clear();
    pendingJournal_.clear();
}

void SqliteSettingsStore::Save() {
    Commit();
    // A full checkpoint syncs the WAL, copies it into the database file and syncs that too.
    if (!inMemoryOnly_ && sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr,
                                                    nullptr) != SQLITE_OK) {
        ReportFailure("checkpoint");
    }
}

}  // namespace platform
