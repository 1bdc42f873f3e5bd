// The trace menu acts on the strip that was clicked to open it. Between the
// click and the choice other code writes the strip in hand (TracedLE):
// another strip's wrap, a list mode chosen from the row menu, the collective
// start, a scheduler restart. Whatever was written, "Stop LE" stops the
// clicked engine on its board and no other, "Frozen (Figer)" freezes its
// strip, "Datalogger" sets its window up for it (and Activate records it),
// and "Clear Screen" turns its strip dark blue, then black, leaving the
// others as they are. The writers keep what they need of TracedLE.
#include <functional>
#include <ostream>
#include <string>

#include "frame/frame_slots.h"
#include "operation/engine_start.h"
#include "operation/engine_stop.h"
#include "platform/form.h"
#include "scheduler/restart_supervision.h"
#include "state/colors.h"
#include "station/operation_fixture.h"
#include "traces/datalog2_form.h"
#include "traces/strip_layout.h"

namespace le {
namespace {

constexpr Color DarkBlueFill = 8388608;

struct TraceMenuEngineTest;

// A writer of TracedLE run between the click on the strip of engine
// `clicked` and the choice of an item; it puts `other` in hand. LE1 and LE5
// run on their boards.
struct Rewrite {
    const char* name;
    int clicked;  // engine index whose strip is clicked
    int other;    // the engine the writer puts in TracedLE
    std::function<void(TraceMenuEngineTest&, int other)> write;
};

void PrintTo(const Rewrite& r, std::ostream* os) { *os << r.name; }

struct TraceMenuEngineTest : OperationTest, ::testing::WithParamInterface<Rewrite> {
    MenuItem* popped = nullptr;

    void SetUp() override {
        OperationTest::SetUp();
        Form::popupHook() = [this](Form&, MenuItem& m) { popped = &m; };
    }
    void TearDown() override {
        Form::popupHook() = nullptr;
        OperationTest::TearDown();
    }

    // LE1 and LE5 on their boards, started through their parameter reads
    // and running.
    void runTwoEngines() {
        startUp();
        addEngine(0);
        addEngine(4);
        connect({0, 4});
        for (int i : {0, 4}) ASSERT_TRUE(LectParamStamp(station(), i)) << i;
        advance(4000);
        for (int i : {0, 4}) ASSERT_EQ(engineBoard(i).phase(), 5) << i;
    }

    // A left click in the middle of engine i's strip: the menu opens.
    void clickStrip(int i) {
        popped = nullptr;
        const StripRect& r = StripLayouts[static_cast<std::size_t>(i)].erase;
        log().Picture13.userMouseDown(MouseEvent{1, 0, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0});
        ASSERT_EQ(popped, &log().mnuFonctions);
        ASSERT_EQ(s().TracedLE, i);
    }

    // The click, the writer, and the item chosen.
    void choose(MenuItem& item) {
        const Rewrite& rw = GetParam();
        clickStrip(rw.clicked);
        rw.write(*this, rw.other);
        ASSERT_EQ(s().TracedLE, rw.other) << "the writer did not move the strip in hand";
        item.userClick();
    }

    Color at(int i, int dx, int dy) {
        const StripRect& r = StripLayouts[static_cast<std::size_t>(i)].erase;
        return log().Picture13.point(r.left + dx, r.top + dy);
    }
};

// Another strip reaches its last sample with "Scroll" ticked: it wraps and
// takes the strip in hand.
void wrapOf(TraceMenuEngineTest& t, int other) {
    t.s().TraceCursor[other] = 331;
    t.advance(600);
}

// The row menu of an engine at rest, and "normal" chosen there.
void listModeOf(TraceMenuEngineTest& t, int other) {
    MouseEvent press;
    press.button = 2;
    t.log().Label26[other].userMouseDown(press);
    t.log().MListeNormal.userClick();
}

// A scheduler restart erases the restarted engine's strip first.
void restartOf(TraceMenuEngineTest& t, int other) { ClearTraceOf(t.station(), other); }

// The collective start walks every open port; the last one, LE5, stays in hand.
void collectiveStart(TraceMenuEngineTest& t, int) { DemarrageCollectif(t.station()); }

TEST_P(TraceMenuEngineTest, StopLeStopsTheClickedEngineAlone) {
    runTwoEngines();
    const int clicked = GetParam().clicked, running = clicked == 0 ? 4 : 0;
    const std::string historyBefore = history();
    const long long at = loop.nowMs();
    choose(log().mnuStopLEx);
    advance(3000);
    EXPECT_NE(engineBoard(clicked).phase(), 5) << "the clicked engine runs on";
    EXPECT_EQ(s().StartStopCommand[clicked], 2);
    EXPECT_EQ(engineBoard(running).phase(), 5) << "another engine was stopped";
    ASSERT_FALSE(answersFrom(running, at).empty());
    for (const Answer& a : answersFrom(running, at)) ASSERT_NE(a.bytes[SlotStartStop], 2);
    EXPECT_NE(s().StartStopCommand[running], 2);
    EXPECT_EQ(s().StartModeTable(clicked, ModeStop), 1);
    EXPECT_EQ(s().StartModeTable(running, ModeStop), 0);
    // "Stop LE" writes no history line.
    EXPECT_EQ(history(), historyBefore);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_P(TraceMenuEngineTest, FrozenDataloggerAndClearScreenActOnTheClickedStrip) {
    runTwoEngines();
    const int clicked = GetParam().clicked, other = GetParam().other;

    choose(log().mnuFrozen);
    EXPECT_EQ(s().TraceFrozen[clicked], 1);
    EXPECT_EQ(s().TraceFrozen[other], 0);
    choose(log().mnuFrozen);  // released again
    EXPECT_EQ(s().TraceFrozen[clicked], 0);

    choose(log().mnuDatalogger);
    Datalog2Form& w = station().Datalog2();
    // The set-up's tick comes after the writer has run once more.
    GetParam().write(*this, other);
    advance(100);
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.Label15.caption(), "LE-" + std::to_string(clicked + 1));
    w.DatalogActivation.userClick();
    EXPECT_EQ(s().DataloggerActive[clicked], 1);
    EXPECT_EQ(s().DataloggerActive[other], 0);
    w.DatalogQuit.userClick();

    // The other strip painted yellow in a corner no sampling tick draws on.
    const StripRect& r = StripLayouts[static_cast<std::size_t>(other)].erase;
    choose(log().mnuClearScreen);
    log().Picture13.box(r.right - 120, r.top + 1, r.right - 30, r.top + 60, ColorYellow, true);
    EXPECT_EQ(at(clicked, 1200, 600), DarkBlueFill);
    GetParam().write(*this, other);  // once more within the 200 ms
    log().Picture13.box(r.right - 120, r.top + 1, r.right - 30, r.top + 60, ColorYellow, true);
    advance(250);
    EXPECT_EQ(at(clicked, 1200, 600), ColorBlack) << "the clicked strip stays dark blue";
    EXPECT_EQ(log().Picture13.point(r.right - 75, r.top + 30), ColorYellow) << "another strip was erased";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Writers, TraceMenuEngineTest,
    ::testing::Values(Rewrite{"strip wrap", 4, 0, wrapOf}, Rewrite{"list mode", 4, 2, listModeOf},
                      Rewrite{"restart", 0, 4, restartOf}, Rewrite{"collective start", 0, 4, collectiveStart}),
    [](const ::testing::TestParamInfo<Rewrite>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            if (*c != ' ') name += *c;
        return name;
    });

}  // namespace
}  // namespace le
