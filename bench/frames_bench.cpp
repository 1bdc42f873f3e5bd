// Speed of the hot paths of the serial link and the event loop: converting a
// status frame, and a day of simulated time for a window full of timers.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "link/frame_conversion.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "sim/frame_codec.h"

namespace {

void BM_ConvertStatusFrame(benchmark::State& state) {
    le::sim::SlotValues v{};
    for (int i = 0; i < static_cast<int>(v.size()); ++i) v[i] = (i * 37) % 256;
    v[30] = 123;
    const std::string text = le::sim::encodeStatusFrame(v);
    for (auto _ : state) benchmark::DoNotOptimize(le::convertFrameText(text));
}
BENCHMARK(BM_ConvertStatusFrame);

class TimerWindow : public le::Form {
public:
    TimerWindow() : le::Form("TimerWindow") {
        for (int i = 0; i < 64; ++i) T.add(i);
    }
    le::ControlArray<le::Timer> T{this, "T"};
};

// An hour of simulated time with 64 timers at 30 ms to 1 s, the station's
// mix of answer, monitor and refresh timers.
void BM_SimulatedHourOf64Timers(benchmark::State& state) {
    long ticks = 0;
    for (auto _ : state) {
        le::EventLoop loop(le::EventLoop::Mode::Simulated);
        le::EventLoop::setCurrent(&loop);
        {
            le::FormSlot<TimerWindow> slot("TimerWindow", [] { return std::make_shared<TimerWindow>(); });
            TimerWindow& w = slot();
            for (int i = 0; i < 64; ++i) {
                w.T[i].onTimer = [&ticks] { ++ticks; };
                w.T[i].setInterval(30 + (i * 97) % 970);
            }
            loop.advance(3600LL * 1000);
        }
        le::EventLoop::setCurrent(nullptr);
    }
    state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatedHourOf64Timers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
