#include <benchmark/benchmark.h>

#include <filesystem>

#include "support/RecordWorld.h"
#include "core/ManagerBlock.h"
#include "platform/desktop/SqliteSettingsStore.h"

// One block record written the way a merge writes it: serialise, encrypt, atomic replace with
// fsync, then read back, decrypt and parse.
static void BM_BlockRecordWrite(benchmark::State& state) {
    testing_support::RecordWorld world;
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

// One settings write as the HUD makes it after every coin change.
static void BM_SettingsWrite(benchmark::State& state) {
    testing_support::TempFolder folder;
    platform::SqliteSettingsStore store(folder.File("settings.db"));
    int value = 0;
    for (auto _ : state) {
        store.SetInt("CoinsUnit", ++value);
    }
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond);

static void BM_SettingsRead(benchmark::State& state) {
    testing_support::TempFolder folder;
    platform::SqliteSettingsStore store(folder.File("settings.db"));
    store.SetString("Coins", "12345.678");
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetString("Coins"));
    }
}
BENCHMARK(BM_SettingsRead)->Unit(benchmark::kMicrosecond);
