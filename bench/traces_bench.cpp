// Speed of the trace strips: one sampling tick of each of the eight engines
// (bands, nine segments, the limit line of a stopping engine) on the trace
// area of a loaded main window.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/event_loop.h"
#include "platform/paths.h"
#include "shell/log_form.h"
#include "station/station.h"
#include "traces/sampling_tick.h"

namespace {

void BM_SamplingTickOfEightEngines(benchmark::State& state) {
    const auto home = std::filesystem::temp_directory_path() / "le-station-bench-traces";
    ::setenv("LE_STATION_HOME", home.c_str(), 1);
    le::setDriveCRoot({});
    le::EventLoop loop(le::EventLoop::Mode::Simulated);
    le::EventLoop::setCurrent(&loop);
    {
        le::Station st;
        st.Log();
        for (int i = 0; i < le::EngineCount; ++i) {
            st.s.LEPhase[i] = i == 7 ? 6 : 5;
            st.s.PreviousPhase[i] = st.s.LEPhase[i];
            st.s.TraceCursor[i] = 1;
        }
        int k = 0;
        for (auto _ : state) {
            for (int i = 0; i < le::EngineCount; ++i) {
                st.s.LpcValue[i] = (k * 7 + i * 31) % 256;
                st.s.MatTemperature[i] = (k * 3 + i) % 120;
                le::TraceSamplingTick(st, i);
            }
            ++k;
        }
        st.discardAll();
    }
    le::EventLoop::setCurrent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_SamplingTickOfEightEngines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
