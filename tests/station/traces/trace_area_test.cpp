// The trace area from outside a sampling tick: strip selection with the
// mouse, "Clear Screen" and ColorRetard, the cursors after start-up, and the
// 100 ms switch of the sampling timers by phase and lost link.
#include <gtest/gtest.h>

#include "platform/control.h"
#include "platform/form.h"
#include "traces/trace_area.h"
#include "station/traces/trace_fixture.h"

namespace le {
namespace {

struct TraceAreaTest : TraceTest {
    MenuItem* popped = nullptr;
    void watchPopup() {
        Form::popupHook() = [this](Form&, MenuItem& m) { popped = &m; };
    }
    ~TraceAreaTest() override { Form::popupHook() = nullptr; }
};

TEST_F(TraceAreaTest, MousePressSelectsTheStripUnderThePointer) {
    startTraces();
    watchPopup();
    struct Case {
        int button;
        double x, y;
        int selected;  // TracedLE after the press (9: unchanged)
        bool menu;
    };
    const Case cases[] = {
        {1, 5000, 3000, 6, true},    // lower row, third column: LE7, with the menu
        {2, 5000, 3000, 6, false},   // the right button selects only
        {1, 100, 100, 0, true},      // LE1
        {2, 9339, 2106, 3, false},   // last twip of the upper row: LE4
        {2, 2400, 2107, 5, false},   // first twip of the lower row: LE6
        {1, 7100, 4214, 7, true},    // row 2 (the picture's last twip row) counts as the lower row
        {4, 5000, 3000, 9, false},   // middle button: nothing
    };
    for (const Case& c : cases) {
        s().TracedLE = 9;
        popped = nullptr;
        log().Picture13.userMouseDown(MouseEvent{c.button, 0, c.x, c.y});
        EXPECT_EQ(s().TracedLE, c.selected) << c.button << " at " << c.x << "," << c.y;
        EXPECT_EQ(popped, c.menu ? &log().mnuFonctions : nullptr) << c.button << " at " << c.x << "," << c.y;
    }
    // The selection works alike in the single-screen mode.
    log().mnuMonoEcran.userClick();
    log().Picture13.userMouseDown(MouseEvent{2, 0, 2400, 3000});
    EXPECT_EQ(s().TracedLE, 5);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(TraceAreaTest, ClearScreenShowsDarkBlueThenBlackAndTheStripRestartsAtSampleOne) {
    startTraces();
    runEngine(4, 2);  // LE5 starting: its band is dark grey
    ASSERT_TRUE(runTicks(4, 3));
    s().TraceFrozen[4] = 1;
    log().mnuFrozen.setChecked(true);
    s().TracedLE = 4;
    log().mnuClearScreen.userClick();

    // x 0-2335, y 2107-4214 dark blue, the grid on it, LE6's strip untouched.
    EXPECT_EQ(at(0, 2107 + 8), DarkBlue);      // under the grid line
    EXPECT_EQ(at(2335 - 15, 4214), DarkBlue);  // beside the grid line
    EXPECT_EQ(at(1000, 3000), DarkBlue);
    EXPECT_EQ(at(2335, 3000), ColorWhite);  // vertical grid line
    EXPECT_EQ(at(1000, 2107), ColorWhite);  // horizontal grid line
    EXPECT_EQ(at(3000, 3000), ColorBlack);
    EXPECT_EQ(at(1000, 2000), ColorBlack);  // LE1's strip above
    EXPECT_EQ(s().TraceCursor[4], 1);
    EXPECT_FALSE(log().mnuFrozen.checked());
    EXPECT_EQ(s().TraceFrozen[4], 1);  // the strip's own flag stays

    advance(150);
    EXPECT_EQ(at(1000, 3000), DarkBlue);
    advance(60);
    EXPECT_EQ(at(1000, 3000), ColorBlack);
    EXPECT_EQ(at(2335, 3000), ColorWhite);
    EXPECT_FALSE(log().Timer70.enabled());

    // The next sample is sample 1: its band at x 7 + 8.
    s().TraceFrozen[4] = 0;
    ASSERT_TRUE(runTicks(4));
    EXPECT_TRUE(column(15, 2115 + 28 * 8, 4214, 2302755));
    EXPECT_EQ(s().TraceCursor[4], 2);
}

// "Clear Screen" ends on the strip it was chosen for, whatever is selected
// within the 200 ms; chosen again for another strip meanwhile, the first
// strip gets its black at once.
TEST_F(TraceAreaTest, ClearScreenEndsOnTheStripItWasChosenFor) {
    startTraces();
    watchPopup();
    log().Picture13.userMouseDown(MouseEvent{1, 0, 3000, 1000});  // LE2's strip, with the menu
    log().mnuClearScreen.userClick();
    paintStrip(2, ColorYellow);
    s().TracedLE = 2;  // a selection change within the 200 ms
    s().TraceCursor[2] = 77;
    advance(210);
    EXPECT_EQ(at(3000, 1000), ColorBlack);
    EXPECT_EQ(at(5000, 1000), ColorYellow);  // LE3 untouched
    EXPECT_EQ(s().TraceCursor[2], 77);

    log().Picture13.userMouseDown(MouseEvent{1, 0, 3000, 1000});
    log().mnuClearScreen.userClick();
    log().Picture13.userMouseDown(MouseEvent{1, 0, 5000, 1000});  // LE3's strip
    log().mnuClearScreen.userClick();
    EXPECT_EQ(at(3000, 1000), ColorBlack);
    EXPECT_EQ(at(5000, 1000), DarkBlue);
    advance(210);
    EXPECT_EQ(at(3000, 1000), ColorBlack);
    EXPECT_EQ(at(5000, 1000), ColorBlack);
}

TEST_F(TraceAreaTest, EraseOfNoStripOnlyDrawsTheGrid) {
    startTraces();
    log().Picture13.box(0, 0, TraceAreaWidth, TraceAreaBottom, ColorYellow, true);
    for (int i = 0; i < EngineCount; ++i) s().TraceCursor[i] = 50;
    s().TracedLE = 9;
    ColorRetard(*st);
    for (const StripLayout& l : StripLayouts) EXPECT_EQ(at(l.x0 + 100, l.y0 + 100), ColorYellow);
    EXPECT_EQ(at(2335, 1000), ColorWhite);
    EXPECT_EQ(at(7005, 3000), ColorWhite);
    EXPECT_EQ(at(100, 2107), ColorWhite);
    for (int i = 0; i < EngineCount; ++i) EXPECT_EQ(s().TraceCursor[i], 50);

    // "Clear Screen" with no strip selected fills nothing either.
    log().mnuClearScreen.userClick();
    advance(250);
    for (const StripLayout& l : StripLayouts) EXPECT_EQ(at(l.x0 + 100, l.y0 + 100), ColorYellow);
}

TEST_F(TraceAreaTest, ErasingAStripBlanksWhatItSharesWithItsNeighbour) {
    startTraces();
    log().Picture13.box(0, 0, TraceAreaWidth, TraceAreaBottom, ColorYellow, true);
    s().TracedLE = 2;  // LE3: x 4678-7013
    ColorRetard(*st);
    EXPECT_EQ(at(4690, 500), ColorBlack);
    EXPECT_EQ(at(6995, 500), ColorBlack);
    EXPECT_EQ(at(7005, 500), ColorWhite);    // the grid again
    EXPECT_EQ(at(7020, 500), ColorYellow);   // LE4
    EXPECT_EQ(at(4660, 500), ColorYellow);   // LE2
    EXPECT_EQ(at(5000, 2200), ColorYellow);  // LE7 below

    // LE1's rectangle reaches x 2343, the first sample column of LE2.
    s().TracedLE = 0;
    ColorRetard(*st);
    EXPECT_EQ(at(2343, 500), ColorBlack);
    EXPECT_EQ(at(2360, 500), ColorYellow);
}

TEST_F(TraceAreaTest, AfterStartUpOnlyLE6ToLE8HaveTheirCursorAtSix) {
    startTraces();
    advance(3000);
    for (int i = 0; i < EngineCount; ++i) {
        EXPECT_EQ(s().TraceCursor[i], i < 5 ? 0 : 6) << "LE" << i + 1;
        EXPECT_FALSE(log().cursorTimer(i).enabled()) << i;
        EXPECT_FALSE(log().traceTimer(i).enabled()) << i;  // all in phase 0
        EXPECT_EQ(ticks[static_cast<std::size_t>(i)], 0) << i;
    }
    EXPECT_TRUE(log().mnuScroll.checked());
    log().mnuScroll.userClick();
    EXPECT_FALSE(log().mnuScroll.checked());
    log().mnuScroll.userClick();
    EXPECT_TRUE(log().mnuScroll.checked());
}

TEST_F(TraceAreaTest, CursorRestartAfterAStartIsSampleSix) {
    startTraces();
    s().TraceCursor[2] = 200;
    log().cursorTimer(2).setEnabled(true);
    advance(29);
    EXPECT_EQ(s().TraceCursor[2], 200);
    advance(2);
    EXPECT_EQ(s().TraceCursor[2], 6);
    EXPECT_FALSE(log().cursorTimer(2).enabled());
}

TEST_F(TraceAreaTest, LostLinkStopsTheSamplingAndTheTraceResumesAtItsCursor) {
    startTraces();
    runEngine(2, 5);
    ASSERT_TRUE(runTicks(2, 4));
    const long c = s().TraceCursor[2];

    s().NoCommFlag[2] = 1;
    advance(100);
    EXPECT_FALSE(log().traceTimer(2).enabled());
    const long before = ticks[2];
    advance(3000);
    EXPECT_EQ(ticks[2], before);
    EXPECT_EQ(s().TraceCursor[2], c);

    s().NoCommFlag[2] = 0;
    advance(100);
    EXPECT_TRUE(log().traceTimer(2).enabled());
    ASSERT_TRUE(runTicks(2));
    EXPECT_EQ(s().TraceCursor[2], c + 1);
    // The band of the resumed sample stands right after the last one.
    paintStrip(2, ColorYellow);
    ASSERT_TRUE(runTicks(2));
    EXPECT_EQ(at(4678 + 7 * (c + 1) + 8, 1000), ColorBlack);
}

TEST_F(TraceAreaTest, SamplingTimersFollowThePhase) {
    startTraces();
    for (int i = 0; i < EngineCount; ++i) runEngine(i, i % 2 == 0 ? 5 : 0);
    advance(100);
    for (int i = 0; i < EngineCount; ++i) EXPECT_EQ(log().traceTimer(i).enabled(), i % 2 == 0) << i;

    // LE1 stops: its timer goes off in the eight-strip mode...
    s().LEPhase[0] = 0;
    advance(100);
    EXPECT_FALSE(log().traceTimer(0).enabled());
    // ... but in the single-screen mode it keeps the state it has.
    log().mnuMonoEcran.userClick();
    log().traceTimer(0).setEnabled(true);
    advance(1000);
    EXPECT_TRUE(log().traceTimer(0).enabled());
    log().traceTimer(0).setEnabled(false);
    advance(200);
    EXPECT_FALSE(log().traceTimer(0).enabled());
    // LE2 in phase 0 is off whatever the mode.
    log().traceTimer(1).setEnabled(true);
    advance(100);
    EXPECT_FALSE(log().traceTimer(1).enabled());
}

TEST_F(TraceAreaTest, QthItemsShowOnlyWithTheQthOption) {
    startTraces();
    advance(100);
    EXPECT_FALSE(log().mnuHalogen.visible());
    EXPECT_FALSE(log().mnuAlarmHalogen.visible());
    settings().Check5.setValue(1);
    advance(100);
    EXPECT_TRUE(log().mnuHalogen.visible());
    EXPECT_TRUE(log().mnuAlarmHalogen.visible());
    log().CommHalOperator.setVisible(true);
    settings().Check5.setValue(0);
    advance(100);
    EXPECT_FALSE(log().mnuHalogen.visible());
    EXPECT_FALSE(log().CommHalOperator.visible());
}

}  // namespace
}  // namespace le
