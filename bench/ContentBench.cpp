#include <benchmark/benchmark.h>

#include "scene/content/ContentLibrary.h"
#include "scene/content/DogArt.h"
#include "scene/content/ParkArt.h"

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

// The park lawn is the largest single picture; it is drawn once at start.
static void BM_DrawParkLawn(benchmark::State& state) {
    for (auto _ : state) {
        engine::Image lawn = content::DrawParkLawn();
        benchmark::DoNotOptimize(lawn.pixels.data());
    }
}
BENCHMARK(BM_DrawParkLawn)->Unit(benchmark::kMillisecond);

// The forty dogs at full sprite size, one after another on one thread.
static void BM_DrawAllDogs(benchmark::State& state) {
    for (auto _ : state) {
        for (int level = 1; level <= content::DogLevels; ++level) {
            engine::Image dog = content::DrawDog(level, content::DogSpriteSize);
            benchmark::DoNotOptimize(dog.pixels.data());
        }
    }
}
BENCHMARK(BM_DrawAllDogs)->Unit(benchmark::kMillisecond);
