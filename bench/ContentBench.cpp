#include <benchmark/benchmark.h>

#include "scene/content/ContentLibrary.h"

// The game draws every sprite and synthesises every sound at start; both must stay quick.
static void BM_GenerateAllSprites(benchmark::State& state) {
    for (auto _ : state) {
        auto sprites = content::GenerateSprites();
        benchmark::DoNotOptimize(sprites.data());
    }
}
BENCHMARK(BM_GenerateAllSprites)->Unit(benchmark::kMillisecond);

static void BM_GenerateAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        auto sounds = content::GenerateSounds();
        benchmark::DoNotOptimize(sounds.data());
    }
}
BENCHMARK(BM_GenerateAllSounds)->Unit(benchmark::kMillisecond);
