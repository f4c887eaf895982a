#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/desktop/SqliteSettingsStore.h"
#include "platform/services/CachedSettingsStore.h"
#include "support/RecordWorld.h"

using platform::CachedSettingsStore;
using platform::SqliteSettingsStore;
using testing_support::CapturingLog;
using testing_support::TempFolder;

namespace {

class CachedSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Services::Reset();
        platform::Services::Set<platform::ILog>(std::make_unique<CapturingLog>());
    }
    void TearDown() override { platform::Services::Reset(); }

    TempFolder folder;
};

/// Every answer a reader can get for key, as one text, so two stores compare in one line.
std::string Answers(const platform::ISettingsStore& store, const std::string& key) {
    std::string out = key + ":";
    const auto i = store.GetInt(key);
    const auto f = store.GetFloat(key);
    const auto s = store.GetString(key);
    out += i ? " int " + std::to_string(*i) : " no int";
    out += f ? " float " + std::to_string(*f) : " no float";
    out += s ? " text '" + *s + "'" : " no text";
    out += store.HasKey(key) ? " present" : " absent";
    return out;
}

}  // namespace

TEST_F(CachedSettingsStoreTest, AnswersAsTheStoreBehindThroughWritesCommitsAndRollbacks) {
    // The same long run of writes, deletes, commits and rollbacks goes into a plain database
    // and a cached one; after every step each kind of read of every key must agree.
    SqliteSettingsStore plain(folder.File("plain.db"));
    CachedSettingsStore cached(std::make_unique<SqliteSettingsStore>(folder.File("cached.db")));
    const std::vector<std::string> keys = {"Level", "Gold", "Name", "Music", "Never"};
    std::mt19937 random(20270102);
    for (int step = 0; step < 3000; ++step) {
        const std::string& key = keys[random() % (keys.size() - 1)];
        const int value = int(random() % 100);
        switch (random() % 8) {
            case 0:
            case 1:
                plain.SetInt(key, value);
                cached.SetInt(key, value);
                break;
            case 2:
                plain.SetFloat(key, float(value) / 8);
                cached.SetFloat(key, float(value) / 8);
                break;
            case 3:
                plain.SetString(key, std::to_string(value));
                cached.SetString(key, std::to_string(value));
                break;
            case 4:
                plain.DeleteKey(key);
                cached.DeleteKey(key);
                break;
            case 5:
                plain.Commit();
                cached.Commit();
                break;
            case 6:
                plain.Rollback();
                cached.Rollback();
                break;
            default:
                break;  // reads only
        }
        for (const std::string& k : keys) {
            ASSERT_EQ(Answers(cached, k), Answers(plain, k)) << "after step " << step;
        }
    }
    EXPECT_EQ(cached.WriteCount(), plain.WriteCount());
}

TEST_F(CachedSettingsStoreTest, ReadsEachKeyFromTheDatabaseOnce) {
    CachedSettingsStore store(std::make_unique<SqliteSettingsStore>(folder.File("settings.db")));
    store.SetInt("SoundMusic", 1);
    store.Commit();
    for (int frame = 0; frame < 600; ++frame) {
        ASSERT_EQ(store.GetInt("SoundMusic"), 1);
        ASSERT_FALSE(store.GetInt("NeverWritten"));
        store.SetFloat("SpeedBuffTime", float(frame));
        ASSERT_EQ(store.GetFloat("SpeedBuffTime"), float(frame));
        store.CommitIfDue();
    }
    // Only the one read of a key never written had to ask the database.
    EXPECT_EQ(store.ReadsBehind(), 1u);
}

TEST_F(CachedSettingsStoreTest, KnowsAMissingKeyHoldsNoTextWithoutAskingAgain) {
    // The game reads a switch left at its default every frame, and after each read that finds
    // nothing asks for the stored text (to log a value it cannot use).
    CachedSettingsStore store(std::make_unique<SqliteSettingsStore>(folder.File("settings.db")));
    store.SetString("Name", "Rex");
    for (int frame = 0; frame < 600; ++frame) {
        ASSERT_FALSE(store.GetInt("SoundMusic"));
        ASSERT_FALSE(store.StoredText("SoundMusic"));
        ASSERT_EQ(store.StoredText("Name"), "Rex");
    }
    // The int and the presence of the missing key once each; the text of the present one at
    // every ask, as it is only read to be logged.
    EXPECT_EQ(store.ReadsBehind(), 2u + 600u);
}

TEST_F(CachedSettingsStoreTest, ReadsWhatAnEarlierRunLeftInTheDatabase) {
    const std::string path = folder.File("settings.db");
    {
        SqliteSettingsStore earlier(path);
        earlier.SetInt("Level", 43);
        earlier.SetFloat("BuffIncomeTime", 12.5f);
        earlier.SetString("Name", "Rex");
        earlier.Commit();
    }
    {
        // A tool seeded a float as a plain number and an int as text.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO prefs VALUES('Speed', 'float', 2.25);"
                               "INSERT INTO prefs VALUES('Days', 'int', '9');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    SqliteSettingsStore plain(path);
    CachedSettingsStore cached(std::make_unique<SqliteSettingsStore>(path));
    for (const char* key : {"Level", "BuffIncomeTime", "Name", "Speed", "Days", "Missing"}) {
        EXPECT_EQ(Answers(cached, key), Answers(plain, key));
        EXPECT_EQ(Answers(cached, key), Answers(plain, key)) << "read again";
    }
}
