// How long one internet time check takes with the game's own limits, against daytime servers
// of our own on 127.0.0.1: one that answers, one that takes the connection and says nothing,
// one that talks without end, and a port where nothing listens. Each is one whole check of
// five fetches, timed on the wall clock; a check against a silent server must end within its
// time-outs (five receive waits), and ending a check must take a fraction of a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "game/ManagerUserInfo.h"
#include "platform/desktop/DaytimeSocket.h"
#include "platform/headless/MemorySettingsStore.h"
#include "platform/headless/VirtualClock.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "services/DaytimeServer.h"
#include "services/InternetSyn.h"

namespace {

using testing_support::DaytimeServer;

struct TimeCheckServices {
    /// The check's log lines would only drown the figures.
    struct QuietLog final : platform::ILog {
        void Debug(std::string_view) override {}
        void Error(std::string_view) override {}
    };
    TimeCheckServices() {
        using platform::Services;
        Services::Set<platform::ILog>(std::make_unique<QuietLog>());
        Services::Set<platform::ISettingsStore>(std::make_unique<platform::MemorySettingsStore>());
        Services::Set<platform::IClock>(std::make_unique<platform::VirtualClock>());
        queue = &Services::Set<platform::IMainThreadQueue>(
            std::make_unique<platform::MainThreadQueue>());
        Services::Set<platform::IDaytimeSocket>(std::make_unique<platform::DaytimeSocket>());
    }
    ~TimeCheckServices() { platform::Services::Reset(); }
    platform::MainThreadQueue* queue = nullptr;
};

void RunWholeCheck(benchmark::State& state, const InternetSyn::Server& server) {
    TimeCheckServices services;
    for (auto _ : state) {
        InternetSyn check({server});
        check.synTimeLegal();
        check.Wait();
        services.queue->Drain();
    }
}

void BM_TimeCheck_HonestServer(benchmark::State& state) {
    DaytimeServer server(DaytimeServer::Mode::Reply,
                         "61397 26-12-23 10:00:00 00 0 0 50.0 UTC(NIST) *\n");
    RunWholeCheck(state, {"127.0.0.1", server.port()});
}

void BM_TimeCheck_SilentServer(benchmark::State& state) {
    DaytimeServer server(DaytimeServer::Mode::Silent);
    RunWholeCheck(state, {"127.0.0.1", server.port()});
}

void BM_TimeCheck_EndlessServer(benchmark::State& state) {
    DaytimeServer server(DaytimeServer::Mode::Endless);
    RunWholeCheck(state, {"127.0.0.1", server.port()});
}

void BM_TimeCheck_ClosedPort(benchmark::State& state) {
    RunWholeCheck(state, {"127.0.0.1", DaytimeServer::ClosedPort()});
}

/// Ending a check (the game quitting) while its worker waits on a silent server.
void BM_TimeCheck_StopWhileSilent(benchmark::State& state) {
    TimeCheckServices services;
    DaytimeServer server(DaytimeServer::Mode::Silent);
    for (auto _ : state) {
        state.PauseTiming();
        auto check = std::make_unique<InternetSyn>(
            std::vector<InternetSyn::Server>{{"127.0.0.1", server.port()}});
        check->synTimeLegal();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        state.ResumeTiming();
        check.reset();
    }
}

}  // namespace

BENCHMARK(BM_TimeCheck_HonestServer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TimeCheck_SilentServer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_TimeCheck_EndlessServer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_TimeCheck_ClosedPort)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TimeCheck_StopWhileSilent)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
