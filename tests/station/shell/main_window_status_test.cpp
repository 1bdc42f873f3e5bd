// The main window's status refresh: name tiles and phase cells by phase, the
// port-dependent menu items, the clock line, the MAT scale, the hidden
// columns and the rows of the engines in use.
#include <gtest/gtest.h>

#include "station/main_window_fixture.h"
#include "scheduler/selection_start_form.h"
#include "shell/status_refresh.h"
#include "state/colors.h"

namespace le {
namespace {

// The phase cell's colour in every phase of the table below except 6, where the cell takes the
// tile's stopping colour.
constexpr Color PhaseCell = 8454143;

struct StatusRefreshTest : MainWindowTest {};

// The phases are written straight into the shared state, with no engine driven; each wait of 1000
// ms lets the periodic refresh turn them into colours.
TEST_F(StatusRefreshTest, TileAndPhaseCellFollowThePhases) {
    start();
    struct Step {
        int phase;
        Color tile;
        Color cell;
    };
    // 0 -> 1 -> 5 -> 6 -> 0: idle, running, running, stopping, idle; the
    // phase cell follows only the idle and stopping tiles.
    const Step steps[] = {{0, ColorIdle, PhaseCell},
                          {1, ColorRunning, PhaseCell},
                          {5, ColorRunning, PhaseCell},
                          {6, ColorStopping, ColorStopping},
                          {0, ColorIdle, PhaseCell}};
    // The steps run in order on one station, so the last 0 also proves that both the tile and the
    // cell lose the stopping colour left by 6.
    for (const Step& step : steps) {
        s().LEPhase[2] = step.phase;
        advance(1000);
        SCOPED_TRACE(step.phase);
        EXPECT_EQ(log().Label26[2].backColor(), step.tile);
        EXPECT_EQ(log().Label24[2].backColor(), step.cell);
        if (step.phase == 6) {
            // StartLE3 counts engines from one while LEPhase counts from zero: index 2 is the
            // third engine.
            EXPECT_EQ(st->SelectionStart().StartLE3.backColor(), ColorStopping);
        }
    }
    // Engine index 1 had no phase written, so a refresh that painted its neighbour's colour would
    // show here.
    EXPECT_EQ(log().Label26[1].backColor(), ColorIdle);
}

TEST_F(StatusRefreshTest, IdleTileKeepsAColourGivenByAnotherWindow) {
    start();
    advance(1000);
    log().Label26[4].setBackColor(ColorParamTarget);
    // Several refreshes pass with the phase still 0: an idle tile is not repainted each time, or
    // the other window's colour would be lost.
    advance(3000);
    EXPECT_EQ(log().Label26[4].backColor(), ColorParamTarget);
    s().LEPhase[4] = 6;
    advance(1000);
    EXPECT_EQ(s().SetpointLoaded[4], 0);
    // Set again before phase 5, so that a refresh clearing the flag in a running phase would be
    // caught.
    s().SetpointLoaded[4] = 1;
    s().LEPhase[4] = 5;
    advance(1000);
    EXPECT_EQ(s().SetpointLoaded[4], 1);  // cleared only in phase 6
}

TEST_F(StatusRefreshTest, SelectionFlashEndsAfterOneSecond) {
    start();
    log().Label26[0].setBackColor(ColorSelected);
    // The timer is armed by hand in place of a real selection. The waits straddle its interval:
    // 900 ms falls 100 short, 900 + 200 = 1100 ms is past it.
    log().Timer64.setInterval(1000);
    log().Timer64.setEnabled(true);
    advance(900);
    EXPECT_EQ(log().Label26[0].backColor(), ColorSelected);
    advance(200);
    EXPECT_EQ(log().Label26[0].backColor(), ColorIdle);
    // The timer works once: it switches itself off when it restores the tile.
    EXPECT_FALSE(log().Timer64.enabled());
}

TEST_F(StatusRefreshTest, PortMenusAreEnabledExactlyWhileAPortIsActive) {
    start();
    MenuItem* items[] = {&log().mnuParameters, &log().mnuVdesParam, &log().mnuTestMateriel};
    for (MenuItem* m : items) EXPECT_FALSE(m->enabled()) << m->name();
    // One active port is enough, whichever its index; the test takes 6, and the next one opens
    // port 0.
    s().PortActive[6] = 1;
    advance(60);
    for (MenuItem* m : items) EXPECT_TRUE(m->enabled()) << m->name();
    s().PortActive[6] = 0;
    advance(60);
    for (MenuItem* m : items) EXPECT_FALSE(m->enabled()) << m->name();
}

TEST_F(StatusRefreshTest, PortMenusFollowARealPortOpening) {
    start();
    // Here the port code sets PortActive itself, so the link from an opened port to the menus is
    // covered too.
    openPort(0);
    advance(60);
    EXPECT_EQ(s().PortActive[0], 1);
    EXPECT_TRUE(log().mnuParameters.enabled());
}

TEST_F(StatusRefreshTest, FreezeAndResetStelvaneFollowTheSelectedEngine) {
    start();
    // SelectedLE counts from one: 3 selects LEPhase[2], so both items must follow that entry and
    // stay opposite to each other.
    s().SelectedLE = 3;
    s().LEPhase[2] = 5;
    advance(1000);
    EXPECT_TRUE(log().mnuRegulateActive.enabled());
    EXPECT_FALSE(log().MnuResetStelvane.enabled());
    s().LEPhase[2] = 0;
    advance(1000);
    EXPECT_FALSE(log().mnuRegulateActive.enabled());
    EXPECT_TRUE(log().MnuResetStelvane.enabled());
}

TEST_F(StatusRefreshTest, ClockLineShowsTimeAndDateAndStandsStillInOperatorMode) {
    start();
    advance(2000);  // clock ticks at 1 s and 2 s; the refresh follows 10 ms later
    EXPECT_EQ(s().CurrentTimeText, "08:00:02");
    EXPECT_EQ(s().CurrentDateText, "14/12/2026");
    EXPECT_EQ(log().Label25.caption(), "08:00:02  /  14/12/2026");
    s().AccessMode = OperatorMode;
    // Three more seconds would give 08:00:05 if the line still ran.
    advance(3000);
    EXPECT_EQ(log().Label25.caption(), "08:00:02  /  14/12/2026");
}

TEST_F(StatusRefreshTest, MatScaleForAirAndWaterCooling) {
    start();
    // Water comes first, so the air half must also bring back the marks that this half hides.
    settings().Check8.setValue(1);  // water cooling
    advance(1000);
    EXPECT_EQ(log().Label79[4].caption(), "  70°C");
    for (int k = 5; k < 10; ++k) EXPECT_FALSE(log().Label79[k].visible()) << k;
    EXPECT_EQ(log().Picture7.top(), 5185);
    EXPECT_EQ(log().Picture7.height(), 2000);
    EXPECT_TRUE(log().Picture9.visible());
    EXPECT_FALSE(log().Picture8.visible());
    EXPECT_FALSE(log().Line17[0].visible());

    settings().Check8.setValue(0);  // air cooling
    advance(1000);
    const char* upper[] = {"  80°C", "100°C", "115°C", "120°C", "128°C"};
    for (int k = 5; k < 10; ++k) {
        EXPECT_TRUE(log().Label79[k].visible()) << k;
        // The labels start at 5 and the array at 0: label 7 takes upper[2], "115°C".
        EXPECT_EQ(log().Label79[k].caption(), upper[k - 5]);
    }
    EXPECT_EQ(log().Picture7.top(), 4665);
    EXPECT_EQ(log().Picture7.height(), 2505);
    EXPECT_FALSE(log().Picture9.visible());
    EXPECT_TRUE(log().Picture2[2].visible());
}

TEST_F(StatusRefreshTest, SettingsHideColumnsOutsideOperatorMode) {
    start();
    settings().Check10.setValue(1);
    advance(1000);
    EXPECT_FALSE(log().Label8.visible());
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(log().Label33[i].visible()) << i;
    // Each box hides its own column: Check10 leaves this one, which belongs to Check9, in place.
    EXPECT_TRUE(log().Label13.visible());

    // The mode changes before Check9 is ticked; in the other order a refresh could hide the column
    // first.
    s().AccessMode = OperatorMode;
    settings().Check9.setValue(1);
    advance(2000);
    EXPECT_TRUE(log().Label13.visible());  // operator mode keeps the columns
}

TEST_F(StatusRefreshTest, SpeedLinesShowWithTheSpeedOption) {
    start();
    s().MotorSpeedRpm = 3000;
    // Two different numbers, so that captions fed from each other's source would fail.
    s().FixedSpeedReturn[0] = 77;
    settings().Check6.setValue(1);
    advance(1000);
    EXPECT_TRUE(log().Label9.visible());
    EXPECT_EQ(log().Label9.caption(), " Speed of M = 3000 RPM");
    EXPECT_EQ(log().Label22.caption(), " Value DA      = 77");
    settings().Check6.setValue(0);
    advance(1000);
    EXPECT_FALSE(log().Label9.visible());
    EXPECT_FALSE(log().Label22.visible());
}

TEST_F(StatusRefreshTest, OnlyTheRowsOfEnginesInUseAreShown) {
    start();
    settings().Check1[1].setValue(1);
    settings().Check1[4].setValue(0);
    // Called directly, so the rows are checked without waiting for a refresh.
    ActivDesacLgGraphique(*st);
    EXPECT_TRUE(log().Picture5[1].visible());
    EXPECT_TRUE(log().Label26[1].visible());
    EXPECT_FALSE(log().Picture5[4].visible());
    EXPECT_FALSE(log().Label15[4].visible());
    // A running phase must not bring back the row of an engine not in use.
    s().LEPhase[4] = 5;
    advance(1000);
    EXPECT_FALSE(log().Picture5[4].visible());
}

TEST_F(StatusRefreshTest, WithoutProbesTheStripsEndAfterThePowerColumn) {
    start();
    advance(1000);
    // The width without any probe box ticked; ticking one in the settings window widens the strips
    // to 11775 and shows these two headings.
    EXPECT_EQ(log().Picture5[0].width(), 9780);
    EXPECT_FALSE(log().Label36.visible());
    EXPECT_FALSE(log().Label43.visible());
}

TEST_F(StatusRefreshTest, CalibrationCellsShowTheReferences) {
    start();
    s().CalReference[3] = 142;
    advance(1000);
    EXPECT_EQ(log().Label44[3].caption(), "[142]");
    // A reference of zero is written out as "[0]", not left blank.
    EXPECT_EQ(log().Label44[0].caption(), "[0]");
}

}  // namespace
}  // namespace le
