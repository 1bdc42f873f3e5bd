// A whole run of an engine on its strip, with simulated boards: the start
// through the parameter read restarts the strip at sample 6, the strip
// follows the phases with its band and marks, the stop saves the snapshot,
// and the sampling ends in phase 0 with the trace left in place.
#include <gtest/gtest.h>

#include "operation/engine_start.h"
#include "operation/engine_stop.h"
#include "station/operation_fixture.h"
#include "traces/strip_layout.h"

namespace le {
namespace {

struct TraceRunTest : OperationTest {
    Color at(double x, double y) { return log().Picture13.point(x, y); }
};

TEST_F(TraceRunTest, StartRunAndStopOfLE2OnItsStrip) {
    startUp();
    addEngine(1);
    addEngine(6);
    connect({1, 6});
    s().TraceCursor[1] = 250;

    StartLERoutine(station(), 2);
    // The read is over; 30 ms later the strip restarts at sample 6.
    advance(40);
    EXPECT_EQ(s().TraceCursor[1], 6);

    // Through the start phases into phase 5: one sample per 500 ms.
    long long ranMs = 0;
    while (s().LEPhase[1] != 5 && ranMs < 10000) {
        advance(100);
        ranMs += 100;
    }
    ASSERT_EQ(s().LEPhase[1], 5);
    advance(2000);
    const long c = s().TraceCursor[1];
    EXPECT_GT(c, 6 + 4);
    EXPECT_LT(c, 6 + 2 + (ranMs + 2000) / 500);
    EXPECT_EQ(s().PreviousPhase[1], 5);
    // Curves are drawn (the readings are not all 0 here): something other
    // than black and the band lies on the last samples' columns.
    int coloured = 0;
    for (int y = 0; y < 2100; y += 15)
        if (at(2343 + 7 * (c - 1), y) != ColorBlack) ++coloured;
    EXPECT_GT(coloured, 0);

    StopLERoutine(station(), 2, StopBy::Operator);
    ASSERT_TRUE(loop.runUntil([&] { return s().LEPhase[1] == 6; }, 3000));
    ASSERT_TRUE(loop.runUntil([&] { return s().PreviousPhase[1] == 6; }, 1000));
    EXPECT_EQ(file("Img\\LE2-0000.bmp").substr(0, 2), "BM");
    // Band of phase 6 behind the last sample.
    EXPECT_EQ(at(2343 + 7 * (s().TraceCursor[1] - 1) + 8, 1000), 5723991);

    ASSERT_TRUE(loop.runUntil([&] { return s().LEPhase[1] == 0; }, 5000));
    advance(150);
    EXPECT_FALSE(log().traceTimer(1).enabled());
    const long stopped = s().TraceCursor[1];
    advance(2000);
    EXPECT_EQ(s().TraceCursor[1], stopped);
    EXPECT_EQ(at(2343 + 7 * (stopped - 1) + 8, 1000), 5723991);  // left in place
    // LE7 never ran: its timer stayed off and its strip blank.
    EXPECT_FALSE(log().traceTimer(6).enabled());
    EXPECT_EQ(s().TraceCursor[6], 6);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le
