/*
 * Checks that the settings store keeps typed values in an SQLite file through reopening, killing,
 * corruption, locking and conversion of an older table. Writes are held in the store and answered
 * from there at once; they reach the file on a commit or when the store closes. Many tests
 * therefore close the store at the end of an inner block, or commit, before looking at the file.
 * QueryText looks through a connection of its own, so it sees only what was committed. Each test
 * gets its own folder and a log that records errors.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/desktop/SqliteSettingsStore.h"
#include "support/RecordWorld.h"

using platform::SqliteSettingsStore;
using testing_support::CapturingLog;
using testing_support::TempFolder;

namespace {

/// Runs one statement on the database file the way an outside tool would.
std::string QueryText(const std::string& path, const std::string& sql) {
    // Returns the first column of the first row as text, and an empty string for no row, for NULL
    // and for any error. A refused INSERT is therefore silent, and callers check the table
    // afterwards. Only the first statement in the string is run.
    sqlite3* db = nullptr;
    std::string out;
    // Without the create flag a missing file is an error, so looking at a database can never bring
    // one into being.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_count(statement) > 0) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                // The text belongs to the statement and dies with sqlite3_finalize, so it is
                // copied first.
                out = text == nullptr ? "" : text;
            }
        }
        sqlite3_finalize(statement);
    }
    // SQLite can hand back a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return out;
}

// Puts a capturing log in place before a test can open a store, and resets the services
// afterwards. Stores are locals of the test body, so they are destroyed before TearDown takes the
// log away.
class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Services::Reset();
        log = &platform::Services::Set<platform::ILog>(std::make_unique<CapturingLog>());
    }
    void TearDown() override { platform::Services::Reset(); }

    std::string Database() const { return folder.File("settings.db"); }

    TempFolder folder;
    CapturingLog* log = nullptr;
};

}  // namespace

TEST_F(SqliteSettingsStoreTest, Values_KeepTheirKindAndSurviveAReopen) {
    {
        // Nothing here calls Commit, so the values can survive only because closing the store
        // writes what is pending.
        SqliteSettingsStore store(Database());
        store.SetInt("Level", 7);
        store.SetFloat("IncomeBuffNum", 1.25f);
        store.SetString("Coins", "12345.678");
        store.SetString("Name", "");
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
    }
    SqliteSettingsStore store(Database());
    EXPECT_EQ(store.GetInt("Level"), 7);
    EXPECT_EQ(store.GetFloat("IncomeBuffNum"), 1.25f);
    EXPECT_EQ(store.GetString("Coins"), "12345.678");
    // An empty string is a stored value and must not read back as absent.
    EXPECT_EQ(store.GetString("Name"), "");
    EXPECT_FALSE(store.HasKey("Gone"));

    // A key of another kind reads as absent, and a new write replaces value and kind.
    EXPECT_FALSE(store.GetInt("Coins").has_value());
    EXPECT_FALSE(store.GetString("Level").has_value());
    EXPECT_FALSE(store.GetFloat("Missing").has_value());
    store.SetString("Level", "high");
    EXPECT_FALSE(store.GetInt("Level").has_value());
    EXPECT_EQ(store.GetString("Level"), "high");
}

TEST_F(SqliteSettingsStoreTest, File_HasTheToolSchemaInWalModeWithInvariantFloats) {
    SqliteSettingsStore store(Database());
    store.SetFloat("SpeedBuffTime", 1.1f);
    store.Save();

    EXPECT_EQ(QueryText(Database(), "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL "
              "CHECK(kind = 'int' OR kind = 'float' OR kind = 'string'), value NOT NULL)");
    // WAL mode is recorded in the database file itself, which is why a second connection sees it
    // too.
    EXPECT_EQ(QueryText(Database(), "PRAGMA journal_mode"), "wal");
    // The nearest float to 1.1 is about 1.10000002, yet the file must hold the short form with a
    // point as the decimal sign.
    EXPECT_EQ(QueryText(Database(), "SELECT value FROM prefs WHERE key = 'SpeedBuffTime'"), "1.1");
}

TEST_F(SqliteSettingsStoreTest, SeededByATool_ReadsBack) {
    { SqliteSettingsStore create(Database()); }
    // The value column has no declared type, so SQLite keeps numbers and text as they were
    // inserted. Numbers written as text, such as '40' for an int, must still read back as their
    // kind.
    QueryText(Database(),
              "INSERT INTO prefs VALUES('Level','int',12),('IncomeBuffNum','float',2.5),"
              "('CutPriceBuffNum','float','0.25'),('Exp','int','40'),('Name','string','Rex')");
    SqliteSettingsStore store(Database());
    EXPECT_EQ(store.GetInt("Level"), 12);
    EXPECT_EQ(store.GetFloat("IncomeBuffNum"), 2.5f);
    EXPECT_EQ(store.GetFloat("CutPriceBuffNum"), 0.25f);
    EXPECT_EQ(store.GetInt("Exp"), 40);
    EXPECT_EQ(store.GetString("Name"), "Rex");
}

// The child commits one group of writes, makes two more and reports through the pipe; the parent
// then kills it and opens the file. The child opens its own store after the fork, because an
// SQLite connection must not be carried across one.
TEST_F(SqliteSettingsStoreTest, KilledProcess_KeepsEveryCommittedWriteAndNoneOfTheRest) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        SqliteSettingsStore store(Database());
        for (int i = 0; i < 50; ++i) {
            store.SetInt("LVReward" + std::to_string(i), i);
        }
        store.SetFloat("BuffIncomeTime", 42.5f);
        store.SetString("BoxLevel", ",3,5");
        // Everything above belongs to this one commit, so all 52 values must be found after the
        // kill.
        store.Commit();
        // Written after the last commit: the kill takes both, never only one.
        store.SetString("Coins", "1.5");
        store.SetInt("CoinsUnit", 2);
        const char done = 'w';
        [[maybe_unused]] ssize_t written = ::write(ready[1], &done, 1);
        // No destructor, no close, no checkpoint: the process just dies.
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char done = 0;
    // Blocks until the child has made its uncommitted writes, so the kill cannot come too early.
    // The parent has closed its own write end, so if the child dies first the read returns 0 and
    // the test fails instead of hanging.
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    // Confirms that a signal ended the child; a normal exit would not show what a kill leaves
    // behind.
    ASSERT_TRUE(WIFSIGNALED(status));

    SqliteSettingsStore store(Database());
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(store.GetInt("LVReward" + std::to_string(i)), i);
    }
    EXPECT_EQ(store.GetFloat("BuffIncomeTime"), 42.5f);
    EXPECT_EQ(store.GetString("BoxLevel"), ",3,5");
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_FALSE(store.HasKey("CoinsUnit"));
}

TEST_F(SqliteSettingsStoreTest, Writes_AreReadBackAtOnceAndReachTheFileAtTheCommit) {
    SqliteSettingsStore store(Database());
    store.SetString("Coins", "7.5");
    store.SetInt("CoinsUnit", 3);
    store.SetInt("Gone", 1);
    store.DeleteKey("Gone");
    EXPECT_EQ(store.GetString("Coins"), "7.5");
    EXPECT_FALSE(store.GetInt("Coins").has_value());
    EXPECT_FALSE(store.HasKey("Gone"));
    // The store already answers with the new values, but another connection must still see an
    // empty table. A failed query would give an empty string, not "0".
    EXPECT_EQ(QueryText(Database(), "SELECT count(*) FROM prefs"), "0");

    store.Commit();
    EXPECT_EQ(QueryText(Database(), "SELECT value FROM prefs WHERE key = 'Coins'"), "7.5");
    EXPECT_EQ(QueryText(Database(), "SELECT value FROM prefs WHERE key = 'CoinsUnit'"), "3");

    store.SetString("Coins", "9");
    store.Rollback();
    // Rollback goes back to the last committed value, not to an absent key.
    EXPECT_EQ(store.GetString("Coins"), "7.5");
}

// The store reads its rows once, at open, and keeps what it commits: after commits it answers
// every read as a store opening the file afresh does.
TEST_F(SqliteSettingsStoreTest, AfterCommits_AnswersAsAFreshOpenOfTheFile) {
    { SqliteSettingsStore create(Database()); }
    // The seed mixes plain rows with awkward ones: an int stored as text, an int too wide for 32
    // bits, and rows that are later deleted or given another kind.
    QueryText(Database(),
              "INSERT INTO prefs VALUES('Level','int',12),('Speed','float',2.25),"
              "('Exp','int','40'),('Wide','int',9999999999),('Name','string','Rex'),"
              "('Gone','int',3),('Retyped','int',5)");
    SqliteSettingsStore store(Database());
    store.SetInt("Level", 13);
    store.SetFloat("Speed", 0.1f);
    store.SetString("Retyped", "five");
    store.DeleteKey("Gone");
    store.SetInt("New", -7);
    store.SetFloat("NewFloat", 1e30f);
    store.SetString("Empty", "");
    store.Commit();
    // Rolled back at once, so Level must stay at the committed 13 in both stores.
    store.SetInt("Level", 99);
    store.Rollback();
    // Set and deleted again within one commit, on a key an earlier commit had removed: no row may
    // come back.
    store.SetInt("Gone", 4);
    store.DeleteKey("Gone");
    store.SetString("Name", "Max");
    store.Commit();

    SqliteSettingsStore fresh(Database());
    // Includes a key that was never written, so absence is compared as well as values.
    for (const char* key : {"Level", "Speed", "Exp", "Wide", "Name", "Gone", "Retyped", "New",
                            "NewFloat", "Empty", "Missing"}) {
        EXPECT_EQ(store.GetInt(key), fresh.GetInt(key)) << key;
        EXPECT_EQ(store.GetFloat(key), fresh.GetFloat(key)) << key;
        EXPECT_EQ(store.GetString(key), fresh.GetString(key)) << key;
        EXPECT_EQ(store.HasKey(key), fresh.HasKey(key)) << key;
        EXPECT_EQ(store.StoredText(key), fresh.StoredText(key)) << key;
    }
    EXPECT_EQ(store.Keys(), fresh.Keys());
    EXPECT_EQ(store.GetString("Name"), "Max");
    EXPECT_FALSE(store.HasKey("Gone"));
}

TEST_F(SqliteSettingsStoreTest, CommitIfDue_CommitsOnceTheOldestWriteIsASecondOld) {
    auto now = std::chrono::steady_clock::time_point() + std::chrono::hours(1);
    // The lambda holds now by reference, so adding to it moves the store's clock and the test need
    // not sleep.
    SqliteSettingsStore store(Database(), std::chrono::seconds(5), [&now] { return now; });
    store.SetFloat("ONLINETIME", 1.0f);
    now += std::chrono::milliseconds(600);
    store.SetFloat("ONLINETIME", 2.0f);
    // The first write is 600 ms old, so nothing is due yet.
    store.CommitIfDue();
    EXPECT_EQ(QueryText(Database(), "SELECT count(*) FROM prefs"), "0");

    now += std::chrono::milliseconds(400);
    // The first write is now 600 + 400 = 1000 ms old and the second only 400 ms. The commit must
    // happen, so a later write to the same key does not restart the wait.
    store.CommitIfDue();
    EXPECT_EQ(QueryText(Database(), "SELECT value FROM prefs WHERE key = 'ONLINETIME'"), "2");
}

TEST_F(SqliteSettingsStoreTest, Journal_CommitsWithTheValuesAndSurvivesAReopen) {
    {
        SqliteSettingsStore store(Database());
        store.SetJournalEntry("BlockInfoXML.xml", "new content");
        store.SetJournalEntry("BuildInfoXML.xml", "other");
        // Set and deleted before the commit, so the entry must leave no trace after the reopen.
        store.DeleteJournalEntry("BuildInfoXML.xml");
        EXPECT_EQ(store.GetJournalEntry("BlockInfoXML.xml"), "new content");
        store.Commit();
    }
    SqliteSettingsStore store(Database());
    EXPECT_EQ(store.GetJournalEntry("BlockInfoXML.xml"), "new content");
    EXPECT_FALSE(store.GetJournalEntry("BuildInfoXML.xml").has_value());
}

TEST_F(SqliteSettingsStoreTest, OldGamesDatabase_IsConvertedAndKeepsEveryValue) {
    sqlite3* create = nullptr;
    // Opening creates an empty file, which QueryText cannot do for itself.
    ASSERT_EQ(sqlite3_open(Database().c_str(), &create), SQLITE_OK);
    sqlite3_close(create);
    // The same rule in other words: this table says kind IN (...), while the store's own says kind
    // = ... OR .... Opening the store must replace the table and carry the rows over.
    QueryText(Database(),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL "
              "CHECK(kind IN ('int','float','string')), value NOT NULL)");
    QueryText(Database(),
              "INSERT INTO prefs VALUES('Level','int',12),('IncomeBuffNum','float','2.5'),"
              "('Coins','string','1234.5'),('CoinsUnit','int',2),('Name','string','')");
    {
        SqliteSettingsStore store(Database());
        EXPECT_EQ(store.GetInt("Level"), 12);
        EXPECT_EQ(store.GetFloat("IncomeBuffNum"), 2.5f);
        EXPECT_EQ(store.GetString("Coins"), "1234.5");
        EXPECT_EQ(store.GetInt("CoinsUnit"), 2);
        EXPECT_EQ(store.GetString("Name"), "");
    }
    // SQLite puts the name in quotes when a table is renamed, so this text differs from that of a
    // table created directly.
    EXPECT_EQ(QueryText(Database(), "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              "CREATE TABLE \"prefs\"(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL "
              "CHECK(kind = 'int' OR kind = 'float' OR kind = 'string'), value NOT NULL)");
    EXPECT_EQ(QueryText(Database(), "SELECT count(*) FROM prefs"), "5");
    // The rule is the same: a kind of its own is still refused.
    QueryText(Database(), "INSERT INTO prefs VALUES('Odd','bool',1)");
    EXPECT_EQ(QueryText(Database(), "SELECT count(*) FROM prefs"), "5");
}

TEST_F(SqliteSettingsStoreTest, CorruptFile_IsKeptAsideAndAFreshStoreStarts) {
    const std::string garbage = "this is not a database, but somebody's only copy of it";
    // Plain text has no SQLite header, so the file cannot be opened as a database.
    testing_support::WriteFile(Database(), garbage);

    SqliteSettingsStore store(Database());

    ASSERT_FALSE(store.MovedAsidePath().empty());
    EXPECT_EQ(testing_support::ReadFile(store.MovedAsidePath()), garbage);
    // A search from the end limited to position 0 is a test for a prefix: the copy stays beside
    // the database under a longer name.
    EXPECT_EQ(store.MovedAsidePath().rfind(Database() + ".corrupt-", 0), 0u);
    EXPECT_TRUE(log->HasError(store.MovedAsidePath()));
    // The replacement must be a real file, not the in-memory fallback; the commit below proves it
    // through a second connection.
    EXPECT_FALSE(store.InMemoryOnly());
    store.SetInt("Level", 3);
    EXPECT_EQ(store.GetInt("Level"), 3);
    store.Commit();
    EXPECT_EQ(QueryText(Database(), "SELECT value FROM prefs WHERE key = 'Level'"), "3");
}

TEST_F(SqliteSettingsStoreTest, CorruptAgainInTheSameSecond_KeepsBothOldCopies) {
    std::vector<std::string> asides;
    for (const char* garbage : {"first broken copy", "second broken copy"}) {
        // The store of the previous round is already closed, so this overwrites its fresh database
        // with new garbage.
        testing_support::WriteFile(Database(), garbage);
        SqliteSettingsStore store(Database());
        asides.push_back(store.MovedAsidePath());
    }
    // Both rounds run back to back, so a name built only from a clock in seconds could repeat and
    // the second copy would replace the first.
    ASSERT_NE(asides[0], asides[1]);
    EXPECT_EQ(testing_support::ReadFile(asides[0]), "first broken copy");
    EXPECT_EQ(testing_support::ReadFile(asides[1]), "second broken copy");
}

TEST_F(SqliteSettingsStoreTest, LockedByAnotherProgram_StopsTheStartAndMovesNothing) {
    { SqliteSettingsStore create(Database()); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Database().c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode shuts
    // them out as well. The lock is held until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT INTO prefs VALUES('Level','int',4)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    try {
        SqliteSettingsStore store(Database(), std::chrono::milliseconds(50));
        // Reached only if the constructor returned, which means the lock went unnoticed.
        ADD_FAILURE() << "a locked database should stop the start";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("locked by another program"), std::string::npos)
            << error.what();
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A locked database is healthy, so it must not be renamed as a corrupt one would be.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
}

TEST_F(SqliteSettingsStoreTest, DatabaseAndItsCompanions_AreThePlayersAlone) {
    // With this mask, files created in the usual way would come out as 0644, so 0600 can only come
    // from the store. The mask is process-wide and is put back right after the commit.
    const mode_t previous = ::umask(022);
    SqliteSettingsStore store(Database());
    store.SetInt("Level", 2);
    store.Commit();
    ::umask(previous);
    // The -wal and -shm files exist while the connection is open, so they are checked before the
    // store closes.
    for (const std::string& file : {Database(), Database() + "-wal", Database() + "-shm"}) {
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0) << file;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
    }
}

TEST_F(SqliteSettingsStoreTest, FolderNamedLikeAUri_IsAFolder) {
    const auto previous = std::filesystem::current_path();
    // A relative path is needed so that the name handed to the store really starts with "file:".
    // Read as a URI, it would ask SQLite for a database in memory and nothing would reach the
    // disk.
    std::filesystem::current_path(folder.Path());
    std::filesystem::create_directory("file:saves?mode=memory");
    {
        SqliteSettingsStore store("file:saves?mode=memory/settings.db");
        EXPECT_FALSE(store.InMemoryOnly());
        store.SetInt("Level", 5);
    }
    // The store has closed by now and written Level. The working directory is process-wide, so it
    // is restored before the checks, where a failed assertion would leave the test early.
    std::filesystem::current_path(previous);
    const std::string file = folder.File("file:saves?mode=memory/settings.db");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(QueryText(file, "SELECT value FROM prefs WHERE key = 'Level'"), "5");
}

TEST_F(SqliteSettingsStoreTest, UnusableFolder_RunsInMemoryAndSaysSo) {
    // SQLite does not create missing parent folders, so this path cannot be opened.
    SqliteSettingsStore store(folder.File("no/such/folder/settings.db"));
    EXPECT_TRUE(store.InMemoryOnly());
    EXPECT_TRUE(log->HasError("NOT saved"));
    store.SetInt("Level", 2);
    // Settings keep working for the session even though they have no file behind them.
    EXPECT_EQ(store.GetInt("Level"), 2);
}
