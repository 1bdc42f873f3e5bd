// Speed of the whole frame path of the serial link, in process: a running
// engine's status frame handed to the station's end of an in-memory line,
// the receive event, the frame's conversion and commit, the status
// processing (phase, alarms, readings into the engine's row), then the
// answer built and written back to the line. For one engine and for eight
// engines in use (a frame of each per iteration); the main window is loaded
// but not shown (no renderer).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_station.h"

namespace {

void runFramePath(benchmark::State& state, int engines) {
    le::bench::BenchStation b(engines);
    b.start();
    // Frames prepared beforehand: 64 different live frames per engine.
    std::vector<std::vector<std::string>> frames(static_cast<std::size_t>(engines));
    for (int i = 0; i < engines; ++i)
        for (int k = 0; k < 64; ++k) frames[static_cast<std::size_t>(i)].push_back(le::bench::BenchStation::runningFrame(i, k));
    // Warm-up: the engines reach phase 5 and their rows their live state.
    for (int k = 0; k < 64; ++k)
        for (int i = 0; i < engines; ++i) b.frame(i, frames[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)]);
    const long long writesBefore = b.lines[0]->writes;
    std::size_t k = 0;
    for (auto _ : state) {
        for (int i = 0; i < engines; ++i) b.frame(i, frames[static_cast<std::size_t>(i)][k]);
        k = (k + 1) % 64;
    }
    state.SetItemsProcessed(state.iterations() * engines);
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations() * engines),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (b.lines[0]->writes - writesBefore != static_cast<long long>(state.iterations()))
        state.SkipWithError("not every frame was answered once");
    // The frames were taken: the engine runs and its row shows the readings.
    const std::string lpc = b.st->Log().Label31[0].caption();
    if (b.st->s.LEPhase[0] != 5 || lpc != std::to_string(b.st->s.LpcValue[0]) || b.st->s.FrameValidMarker[0] != 123)
        state.SkipWithError(("frames not taken: phase " + std::to_string(b.st->s.LEPhase[0]) + ", LPC " + lpc).c_str());
    if (b.handlerErrors) state.SkipWithError(("handler error: " + b.lastError).c_str());
}

void BM_FramePathOneEngine(benchmark::State& state) { runFramePath(state, 1); }
BENCHMARK(BM_FramePathOneEngine)->Unit(benchmark::kMicrosecond);

void BM_FramePathEightEngines(benchmark::State& state) { runFramePath(state, 8); }
BENCHMARK(BM_FramePathEightEngines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
