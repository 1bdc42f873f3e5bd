#pragma once
// The trace strips' station tests: a started station without boards (the
// tests set phases and readings themselves), each engine's sampling ticks
// counted, and time run on the simulated clock tick by tick.
#include <array>
#include <string>

#include "shell/log_form.h"
#include "station/main_window_fixture.h"
#include "traces/sampling_tick.h"
#include "traces/strip_layout.h"

namespace le {

constexpr Color DarkBlue = 8388608;
constexpr Color Magenta = 16711935;

struct TraceTest : MainWindowTest {
    // Opens the main window, lets the start-up run and counts every
    // sampling tick from then on.
    LogForm& startTraces() {
        LogForm& l = start();
        for (int i = 0; i < EngineCount; ++i) {
            Timer& t = l.traceTimer(i);
            t.onTimer = [this, i, tick = t.onTimer] {
                tick();
                ++ticks[static_cast<std::size_t>(i)];
            };
        }
        return l;
    }

    // Runs the clock until engine i has ticked n more times (false when it
    // did not within n ticks and a switch period).
    bool runTicks(int i, int n = 1) {
        const long target = ticks[static_cast<std::size_t>(i)] + n;
        return loop.runUntil([&] { return ticks[static_cast<std::size_t>(i)] >= target; }, 500LL * n + 150);
    }

    // Engine i running in a phase with every reading 0, its strip painted
    // a colour so that what a tick draws in black shows.
    void runEngine(int i, int phase) {
        SharedState& sh = s();
        sh.LEPhase[i] = phase;
        for (Byte* b : {&sh.MatTemperature[i], &sh.LpcValue[i], &sh.LfcValue[i], &sh.Lfc2Value[i], &sh.Lfc3Value[i],
                        &sh.VisValue[i], &sh.IrValue[i], &sh.RhValue[i]})
            *b = 0;
    }
    void paintStrip(int i, Color c) {
        const StripRect& r = StripLayouts[static_cast<std::size_t>(i)].erase;
        log().Picture13.box(r.left, r.top, r.right, r.bottom, c, true);
    }

    Color at(double x, double y) { return log().Picture13.point(x, y); }
    // The pixel column of twip x, from twip y1 to y2 (both included), all in
    // one colour.
    bool column(double x, double y1, double y2, Color c) {
        for (double y = y1; y <= y2; y += 15)
            if (at(x, y) != c) return false;
        return at(x, y2) == c;
    }

    std::array<long, 8> ticks{};
};

}  // namespace le
