/*
 * Times one Scene::Step at 1/60 s over a scene filled once before the loop, so building the
 * objects stays out of the measurement while rotations, sequences and colliders carry their state
 * from one iteration to the next.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

/// A component that does a little per-frame work, like most of the game's.
struct Spinner : Component {
    void Update(float dt) override {
        Vector3 e = transform().localEulerAngles();
        transform().SetLocalEulerAngles({e.x, e.y + 30 * dt, e.z});
    }
};

/// A timed loop like a runner's or a window's.
struct Pulse : Component {
    int beats = 0;
    void Start() override { StartSequence(Beat()); }
    Sequence Beat() {
        // The loop ends only with its sequence; the awaits hand control back, and without them it
        // would spin forever inside one step.
        for (;;) {
            ++beats;
            co_await Wait(0.05f);
            co_await NextFrame();
        }
    }
};

}  // namespace

/// One frame of a scene of 500 objects (100 blocks of 5), 50 running sequences, 30 colliders.
static void BM_EngineFrame(benchmark::State& state) {
    Scene scene;
    scene.CreateObject("Camera").AddComponent<Camera>().transform().SetPosition({0, 100, -80});
    int made = 1, colliders = 0, pulses = 0;
    // The camera counts as the first object, so 99 full blocks reach 496 and the last block gets
    // only three parts.
    while (made < 500) {
        GameObject& block = scene.CreateObject("Block");
        // made grows by 5 per block: 1, 6 and 36 give x = 4, 24 and 144, then 41 starts the next
        // row at x = 4, z = 4.
        block.transform().SetPosition({float(made % 40) * 4.0f, 0, float(made / 40) * 4.0f});
        ++made;
        for (int i = 0; i < 4 && made < 500; ++i, ++made) {
            GameObject& part = scene.CreateObject("Part", &block);
            part.AddComponent<Spinner>();
            if (colliders < 30) {
                auto& box = part.AddComponent<BoxCollider>();
                box.SetTrigger(true);
                if (colliders % 2 == 0) {
                    part.AddComponent<Rigidbody>();
                }
                ++colliders;
            }
            if (pulses < 50) {
                part.AddComponent<Pulse>();
                ++pulses;
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        scene.Step(1 / 60.f);
    }
    for (auto _ : state) {
        scene.Step(1 / 60.f);
    }
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
