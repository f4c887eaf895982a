#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>

#include "SettingsDatabase.h"
#include "board/Role.h"
#include "core/ManagerBlock.h"
#include "core/SaveAction.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "support/MainSceneWorld.h"
#include "support/RecordWorld.h"

// One block record written the way a merge writes it, as an action of its own: serialise and
// encrypt, commit the new content into the settings journal (synced), replace the file
// atomically with fsync, drop the journal entry.
static void BM_BlockRecordWrite(benchmark::State& state) {
    testing_support::RecordWorld world;
    platform::Services::Set<platform::ISettingsStore>(
        bench_support::GameSettingsDatabase(world.folder.File("settings.db")));
    ManagerBlock::LoadBlockInfoXml();
    ModelBlock block;
    block.BlockId = 3;
    block.BuildId = "1";
    int level = 0;
    for (auto _ : state) {
        block.BuildLv = ++level % 40;
        ManagerBlock::SetBlockXmlData(block);
    }
}
BENCHMARK(BM_BlockRecordWrite)->Unit(benchmark::kMicrosecond);

// A move as the board saves it: one action changing two blocks of one file and a key.
static void BM_TwoBlockAction(benchmark::State& state) {
    testing_support::RecordWorld world;
    platform::Services::Set<platform::ISettingsStore>(
        bench_support::GameSettingsDatabase(world.folder.File("settings.db")));
    ManagerBlock::LoadBlockInfoXml();
    int level = 0;
    for (auto _ : state) {
        SaveAction action;
        ModelBlock from, to;
        from.BlockId = 2;
        from.BuildId = "0";
        to.BlockId = 3;
        to.BuildId = "1";
        to.BuildLv = ++level % 40 + 1;
        ManagerBlock::SetBlockXmlData(from);
        ManagerBlock::SetBlockXmlData(to);
        ManagerUserInfo::SetDataByKey("GetMaxBuildLv", to.BuildLv);
    }
}
BENCHMARK(BM_TwoBlockAction)->Unit(benchmark::kMicrosecond);

// The floor of a settings write: one prepared SQLite upsert committing on its own, WAL,
// synchronous=NORMAL, the same table with its check written without IN.
static void BM_SettingsWriteFloor(benchmark::State& state) {
    testing_support::TempFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open(folder.File("floor.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL "
                 "CHECK(kind = 'int' OR kind = 'float' OR kind = 'string'), value NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
                       "DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &upsert, nullptr);
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, "CoinsUnit", -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert, 3, ++value);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_SettingsWriteFloor)->Unit(benchmark::kMicrosecond);

// One settings write made durable on its own: the write and its commit (what a player action
// that changes one key costs).
static void BM_SettingsWrite(benchmark::State& state) {
    testing_support::TempFolder folder;
    platform::SqliteSettingsStore store(folder.File("settings.db"));
    int value = 0;
    for (auto _ : state) {
        store.SetInt("CoinsUnit", ++value);
        store.Commit();
    }
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond);

// The online time as the HUD writes it every frame: the write, and the commit that comes once
// its oldest write is a second old.
static void BM_SettingsWriteEveryFrame(benchmark::State& state) {
    testing_support::TempFolder folder;
    platform::SqliteSettingsStore store(folder.File("settings.db"));
    float online = 0;
    for (auto _ : state) {
        store.SetFloat("ONLINETIME", online += 1.0f / 60.0f);
        store.CommitIfDue();
    }
}
BENCHMARK(BM_SettingsWriteEveryFrame)->Unit(benchmark::kMicrosecond);

static void BM_SettingsRead(benchmark::State& state) {
    testing_support::TempFolder folder;
    platform::SqliteSettingsStore store(folder.File("settings.db"));
    store.SetString("Coins", "12345.678");
    store.Commit();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetString("Coins"));
    }
}
BENCHMARK(BM_SettingsRead)->Unit(benchmark::kMicrosecond);

namespace {

/// A full board of a player far along: fifteen blocks, a unit of each level 1 to 15, every one
/// of them running (as the track has places), no boost. Both stores see the same game.
void RunFullBoard(benchmark::State& state, bool database) {
    testing_support::MainSceneWorld world;
    if (database) {
        platform::Services::Set<platform::ISettingsStore>(
            bench_support::GameSettingsDatabase(world.folder.File("settings.db")));
        world.store = nullptr;
    }
    ManagerUserInfo::SetDataByKey("Level", 30);
    ManagerUserInfo::SetDataByKey("GetMaxBuildLv", 15);
    ManagerBlock::LoadBlockInfoXml();
    for (int i = 0; i < 15; ++i) {
        ModelBlock record;
        record.BlockId = i;
        record.BuildId = "1";
        record.BuildLv = i + 1;
        record.BuildState = 1;
        ManagerBlock::SetBlockXmlData(record);
    }
    ManagerBlock::Reset();
    world.Start(120);  // every runner out on the track
    std::vector<Role*> runners;
    world.scene->FindObjectsOfType(runners);
    for (auto _ : state) {
        world.scene->Step(1.0f / 60.0f);
    }
    state.counters["runners"] = double(runners.size());
}

}  // namespace

static void BM_FullBoardFrameMemoryStore(benchmark::State& state) {
    RunFullBoard(state, false);
}
BENCHMARK(BM_FullBoardFrameMemoryStore)->Unit(benchmark::kMicrosecond);

static void BM_FullBoardFrameSqliteStore(benchmark::State& state) {
    RunFullBoard(state, true);
}
BENCHMARK(BM_FullBoardFrameSqliteStore)->Unit(benchmark::kMicrosecond);
