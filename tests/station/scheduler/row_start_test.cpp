// Start and Cancel of the rows of the start-selection window: what a press
// does by the row's mark and mode, and what Cancel leaves running.
#include "dayplan/profiles.h"
#include "scheduler/row_start.h"
#include "station/scheduler/scheduler_fixture.h"

namespace le {
namespace {

// Each test puts a row of the start-selection window in a state, presses its Start or Cancel
// through a simulated click, and then reads what the press left in the shared state, the window
// and, where a board was added, the board itself. Rows are counted from 0 in the arrays but from 1
// in the button names, so index 4 goes with StartLE5. A test that needs a start to succeed calls
// addEngine and connect before the press. markRow takes the row and its mode column: 1 Normal, 2
// Sym, 3 Asym, 4 Plan.
struct RowStartTest : SchedulerTest {};

TEST_F(RowStartTest, StartOnAnUnmarkedRowOnlyStoresTheCycleCountOfItsRow) {
    startUp();
    // Differs from the pressed row on purpose: a press that stored the count by the selected bar
    // would fill SymMaxCycles[1] instead of SymMaxCycles[4].
    s().SelectedBarLE = 1;  // LE2's bar was selected last
    w().Text1.setText("");
    // Only the caption is written, without markRow, so the row has a mode to read but no mark; the
    // missing mark alone must hold back the start.
    w().modeLabel(4).setCaption("Normal");  // LE5 Normal, but not marked
    w().StartLE5.userClick();
    EXPECT_EQ(w().Text1.text(), "1");
    EXPECT_FALSE(w().Text1.enabled());
    EXPECT_EQ(s().SymMaxCycles[4], "1");
    EXPECT_EQ(s().SymMaxCycles[1], "");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s().StartStopCommand[i], 0) << i;
    EXPECT_EQ(w().nameLabel(4).backColor(), ColorIdle);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(RowStartTest, SymWithoutACycleAsksForOne) {
    startUp();
    markRow(3, 2);
    // The second press shows that the refusal leaves the row selected and unarmed, so it is
    // refused again with a box of its own.
    for (int press = 1; press <= 2; ++press) {
        w().StartLE4.userClick();
        ASSERT_EQ(boxes().size(), static_cast<std::size_t>(press));
        EXPECT_EQ(boxes().back().text, "Erreur, sélectionner un cycle complet en heure(s)   s.v.p ! ");
        EXPECT_EQ(boxes().back().title, "");
        EXPECT_EQ(boxes().back().flags, BoxExclamation);
    }
    EXPECT_EQ(w().nameLabel(3).backColor(), ColorSelected);
    EXPECT_EQ(s().SymArmed[3], 0);
    EXPECT_FALSE(w().Timer7.enabled());
}

TEST_F(RowStartTest, SymWithACycleArmsItsTimerAndStartsTheEngine) {
    startUp();
    addEngine(0);
    connect({0});
    markRow(0, 2);
    // This hour count is what the refused Sym row of the test above lacks.
    s().SymCycleHours[0] = 2;
    // Taken before the press, because the start waits for a parameter read and the clock can move
    // on meanwhile.
    const std::string pressedAt = s().CurrentTimeText;
    w().StartLE1.userClick();
    EXPECT_TRUE(w().Timer4.enabled());
    EXPECT_EQ(s().SymArmed[0], 1);
    EXPECT_EQ(s().SymStartTime[0], pressedAt);
    EXPECT_EQ(w().Label22.caption(), pressedAt);
    EXPECT_EQ(w().Label30.caption(), "14/12/2026");
    EXPECT_EQ(w().nameLabel(0).backColor(), ColorStarted);
    EXPECT_EQ(w().dayBar(0).point(0, 300), ColorRunning);
    EXPECT_EQ(s().StartStopCommand[0], 1);  // started through its parameter read
}

// Nothing can start on a closed port: the press is said at once (a box, a
// line in the error list and the history), no order stands, and the row
// stays as it was, so that a second press says it again.
TEST_F(RowStartTest, NormalOnAClosedPortIsSaidAndLeavesTheRowNotStarted) {
    // With no connect() in this test, LE6's port stays closed.
    startUp();
    markRow(5, 1);
    EXPECT_EQ(w().modeLabel(5).caption(), "Normal");
    const long long t0 = loop.nowMs();
    w().StartLE6.userClick();
    EXPECT_EQ(loop.nowMs(), t0);  // no wait for a read
    EXPECT_NE(w().nameLabel(5).backColor(), ColorStarted);
    EXPECT_NE(w().modeLabel(5).backColor(), ColorStarted);
    EXPECT_EQ(s().StartStopCommand[5], 0);
    EXPECT_EQ(s().FrameMode, 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "LE6  Port closed, LE not started ");
    EXPECT_EQ(log().List4.items().back(), "LE6  Port closed, LE not started ");
    // A start merely put off would show up as an order within this minute.
    advance(60000);
    EXPECT_EQ(s().StartStopCommand[5], 0);
}

TEST_F(RowStartTest, NormalStartReadsThenStartsTheEngine) {
    startUp();
    sim::Board& le2 = addEngine(1);
    connect({1});
    markRow(1, 1);
    w().StartLE2.userClick();
    // The order already stands when the click returns, so the read is done inside the press; the
    // board then needs time to leave phase 0.
    EXPECT_EQ(s().StartStopCommand[1], 1);
    advance(3000);
    EXPECT_GE(le2.phase(), 1);
}

TEST_F(RowStartTest, CancelLeavesARunningEngineRunning) {
    startUp();
    sim::Board& le3 = addEngine(2);
    connect({2});
    markRow(2, 1);
    w().StartLE3.userClick();
    advance(8000);
    ASSERT_EQ(s().LEPhase[2], 5);
    // Set by hand so that the 0 expected after Cancel proves that Cancel cleared it.
    s().NormalRestartWatch[2] = 1;

    w().Cancel3.userClick();
    EXPECT_EQ(s().StartStopCommand[2], 0);
    EXPECT_EQ(s().NormalRestartWatch[2], 0);
    EXPECT_EQ(s().CurrentLE, 2);
    // Exactly one column may be set: 5, the Stop mode.
    for (int c = 0; c <= 7; ++c) EXPECT_EQ(s().StartModeTable(2, c), c == 5 ? 1 : 0) << c;
    EXPECT_EQ(w().nameLabel(2).backColor(), ColorIdle);
    EXPECT_EQ(w().StartLE3.backColor(), ColorIdle);
    // Taken after Cancel, so that answers still carrying the earlier start are not counted.
    const long long t0 = loop.nowMs();
    advance(5000);
    EXPECT_EQ(le3.phase(), 5);
    for (const Answer& a : answersFrom(2, t0)) EXPECT_EQ(a.bytes[2], 0);
    // The next opening captions the row "Stop".
    w().Timer1.setEnabled(true);
    // Long enough for Timer1 to tick and write the caption.
    advance(60);
    EXPECT_EQ(w().modeLabel(2).caption(), "Stop");
}

TEST_F(RowStartTest, CancelOfRowOneAloneClearsTheLastStartStopEvent) {
    startUp();
    s().LastStartStopEvent = 128;
    // Row 2 goes first: after row 1's Cancel the value would be 0 whichever row had cleared it.
    w().Cancel2.userClick();
    EXPECT_EQ(s().LastStartStopEvent, 128);
    w().Cancel1.userClick();
    EXPECT_EQ(s().LastStartStopEvent, 0);
}

TEST_F(RowStartTest, AsymAndPlanTakeTheHandleTimesAndArm) {
    startUp();
    markRow(0, 3);
    markRow(6, 4);
    // Handles lie on a scale of 480 units an hour, 8 a minute: 7680 / 480 = 16:00 and 9120 / 480 =
    // 19:00.
    s().GateHandleX(0, 0) = 7680;
    s().GateHandleX(1, 0) = 9120;
    DrawGateProfile(station(), 0);
    // These give 05:00, 08:00, 16:00 and 19:00; the last lies 4 units, half a minute, past 9120
    // and must still read 19:00.
    const long plan[] = {2400, 3840, 7680, 9124};
    for (int k = 0; k < 4; ++k) s().PlanHandleX(k, 6) = plan[k];
    DrawPlanProfile(station(), 6);

    w().StartLE1.userClick();
    // Hour and minute are texts of two digits each, joined here: "16" and "00" give "1600".
    EXPECT_EQ(s().GateOpenHour[0] + s().GateOpenMinute[0], "1600");
    EXPECT_EQ(s().GateCloseHour[0] + s().GateCloseMinute[0], "1900");
    EXPECT_EQ(s().AsymArmed[0], 1);
    // Unlike a Normal or Sym start, this press only arms the gate and gives no order to the
    // engine.
    EXPECT_EQ(s().StartStopCommand[0], 0);
    EXPECT_EQ(log().Label26[0].backColor(), ColorArmed);
    EXPECT_EQ(w().nameLabel(0).backColor(), ColorStarted);

    w().StartLE7.userClick();
    EXPECT_EQ(s().PlanStart1Hour[6] + s().PlanStart1Minute[6], "0500");
    EXPECT_EQ(s().PlanEnd1Hour[6] + s().PlanEnd1Minute[6], "0800");
    EXPECT_EQ(s().PlanStart2Hour[6] + s().PlanStart2Minute[6], "1600");
    EXPECT_EQ(s().PlanEnd2Hour[6] + s().PlanEnd2Minute[6], "1900");
    EXPECT_EQ(s().PlanArmed[6], 1);
    EXPECT_EQ(s().StartStopCommand[6], 0);
    EXPECT_EQ(log().Label26[6].backColor(), ColorArmed);

    // Cancel disarms both; the captions stay until the next opening.
    w().Cancel1.userClick();
    w().Cancel7.userClick();
    EXPECT_EQ(s().AsymArmed[0], 0);
    EXPECT_EQ(s().PlanArmed[6], 0);
    EXPECT_EQ(w().modeLabel(6).caption(), "Plan");
}

TEST_F(RowStartTest, AsymOfRowOneFlashesTheSingleScreenTraceArea) {
    startUp();
    log().mnuMonoEcran.setChecked(true);
    markRow(0, 3);
    w().StartLE1.userClick();
    // Read with no time advanced since the press, so the area must be painted by the press itself
    // and not by a later tick.
    EXPECT_EQ(log().Picture13.point(4000, 2000), 8388608);
    EXPECT_TRUE(log().Timer71.enabled());
}

}  // namespace
}  // namespace le
