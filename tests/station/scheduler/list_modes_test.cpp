// The list modes of the row menu: the one-hot row of StartModeTable, the
// start-selection window's caption, marks and opening, the scheduler state
// each mode resets while the engine is off, and "Stop", which clears the
// engine's automation and stops it.
#include <algorithm>
#include <string>

#include "dayplan/day_scale.h"
#include "operation/engine_start.h"
#include "scheduler/list_modes.h"
#include "station/scheduler/scheduler_fixture.h"

namespace le {
namespace {

struct ListModesTest : SchedulerTest {
    ListModesTest() {
        Form::popupHook() = [](Form&, MenuItem&) {};
    }
    ~ListModesTest() override { Form::popupHook() = nullptr; }

    // The tile press that opens the menu, then the item.
    void choose(int i, MenuItem& item) {
        log().Label26[i].userMouseDown(MouseEvent{});
        item.userClick();
    }
    std::string row(int i) {
        std::string r;
        for (int c = 0; c <= 7; ++c) r += std::to_string(s().StartModeTable(i, c));
        return r;
    }
    bool inHistory(const std::string& entry) {
        const auto e = historyEntries();
        return std::find(e.begin(), e.end(), entry) != e.end();
    }
    void armEverything(int i) {
        s().NormalRestartWatch[i] = 1;
        s().SymArmed[i] = 1;
        s().SymRestartWatch[i] = 1;
        s().AsymArmed[i] = 1;
        s().AsymRestartWatch[i] = 1;
        s().PlanArmed[i] = 1;
        s().PlanRestartWatch[i] = 1;
        s().RestartWait[i] = 12;
        s().OpDurationActive[i] = 1;
        s().OpDurationHours[i] = 3;
    }
    bool anythingArmed(int i) {
        return s().NormalRestartWatch[i] || s().SymArmed[i] || s().SymRestartWatch[i] || s().AsymArmed[i] ||
               s().AsymRestartWatch[i] || s().PlanArmed[i] || s().PlanRestartWatch[i] || s().RestartWait[i] ||
               s().OpDurationActive[i] || s().OpDurationHours[i];
    }
};

TEST_F(ListModesTest, NormalOnAnEngineThatIsOffMarksItsRowAndOpensTheWindow) {
    startUp();
    w().symTimer(1).setEnabled(true);
    w().dayBar(1).setBackColor(ColorWhite);
    w().dayBar(1).box(DayBarX(3, 0), 0, DayBarX(4, 0), 360, ColorRunning, true);  // ran 03:00 to 04:00
    w().dayBar(1).line(DayBarX(5, 0), 8, DayBarX(6, 0), 8, ColorBlack);           // the last mode's mark
    choose(1, log().MListeNormal);
    EXPECT_EQ(row(1), "01000000");
    EXPECT_EQ(w().caption(), " Selection LE-2 (Normal)");
    EXPECT_EQ(w().Label41.caption(), "Sélection en cours :  LE-2");
    EXPECT_EQ(w().nameLabel(1).backColor(), ColorSelected);
    EXPECT_EQ(w().modeLabel(1).backColor(), ColorSelected);
    // The bar goes idle without the last mode's marks; what ran stays.
    EXPECT_EQ(w().dayBar(1).backColor(), ColorBarIdle);
    EXPECT_EQ(w().dayBar(1).point(DayBarX(5, 30), 8), ColorBarIdle);
    EXPECT_EQ(w().dayBar(1).point(DayBarX(3, 30), 150), ColorRunning);
    EXPECT_EQ(w().dayBar(1).point(DayBarX(2, 30), 150), ColorBarIdle);
    EXPECT_FALSE(w().symTimer(1).enabled());
    EXPECT_EQ(s().NormalRestartWatch[1], 1);
    EXPECT_EQ(s().TraceCursor[1], 1);
    EXPECT_TRUE(w().visible());
    EXPECT_NE(w().modeLabel(1).caption(), "Normal");
    advance(60);  // the opening one-shot
    EXPECT_EQ(w().modeLabel(1).caption(), "Normal");
    // The menu of that engine now offers its mode, ticked, and "Stop".
    log().Label26[1].userMouseDown(MouseEvent{});
    EXPECT_TRUE(log().MListeNormal.checked());
    EXPECT_FALSE(log().MListeSymetrique.enabled());
    EXPECT_TRUE(log().MListeStop.enabled());
    EXPECT_TRUE(handlerErrors.empty());
}

// While the board is silent its phase is not known: a mode chosen then is
// refused with a word, as one chosen before the first frames agree, and
// still ends the start the operator gave to a row that starts at its press
// (Normal, Sym) and that waits for the frames; that start never reaches the
// board once it speaks again.
struct ModeOverAWaitingStartTest : ListModesTest, ::testing::WithParamInterface<int> {
    MenuItem& item(int mode) { return mode == ModeSymmetric ? log().MListeSymetrique : log().MListeNormal; }
};

TEST_P(ModeOverAWaitingStartTest, EndsTheStartWhileTheBoardIsSilent) {
    const int mode = GetParam();
    startUp();
    sim::Board& le2 = addEngine(1);
    connect({1});
    choose(1, item(mode));
    advance(60);
    EXPECT_EQ(mode == ModeSymmetric ? s().SymRestartWatch[1] : s().NormalRestartWatch[1], 1);
    le2.setSilent(true);
    advance(4000);
    s().SymCycleHours[1] = 1;  // a whole cycle, for the Sym row
    w().startButton(1).userClick();
    ASSERT_EQ(s().StartLives[1].stage, StartStage::Waiting);
    choose(1, item(mode));
    ASSERT_FALSE(boxes().empty()) << "no box said the mode was not chosen";
    EXPECT_EQ(boxes().back().text, "LE2  Phase not known yet, mode not chosen ");
    EXPECT_EQ(s().StartLives[1].stage, StartStage::None);
    EXPECT_EQ(s().StartStopCommand[1], 0);
    const long long quiet = loop.nowMs();
    le2.setSilent(false);
    advance(8000);
    EXPECT_EQ(le2.phase(), 0);
    for (const Answer& a : answersFrom(1, quiet)) EXPECT_NE(a.bytes[2], 1) << "a start at " << a.atMs;
    EXPECT_TRUE(handlerErrors.empty());
}

std::string modeName(const ::testing::TestParamInfo<int>& info) {
    return info.param == ModeSymmetric ? "Symmetric" : "Normal";
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeOverAWaitingStartTest, ::testing::Values(ModeNormal, ModeSymmetric), modeName);

TEST_F(ListModesTest, SymmetricEndsTheMinutesTestModeAndShowsTheCyclesBox) {
    startUp();
    s().SymMinutesMode[3] = 1;
    w().symTimer(3).setInterval(2000);
    w().symTimer(3).setEnabled(true);
    w().Text1.setVisible(false);
    choose(3, log().MListeSymetrique);
    EXPECT_EQ(row(3), "00100000");
    EXPECT_EQ(w().caption(), " Selection LE-4 (Symétrique)");
    EXPECT_FALSE(w().symTimer(3).enabled());
    EXPECT_EQ(w().symTimer(3).interval(), 60000);
    EXPECT_EQ(s().SymMinutesMode[3], 0);
    EXPECT_EQ(s().SymRestartWatch[3], 1);
    EXPECT_TRUE(w().Text1.visible());
    EXPECT_EQ(w().Text1.backColor(), 65280u);
    advance(60);
    EXPECT_EQ(w().modeLabel(3).caption(), "Sym");
}

TEST_F(ListModesTest, AsymmetricOnLe1NarrowsTheLfc3Dialog) {
    startUp();
    station().RefLevelTrigLFC3().setWidth(6195);
    s().Lfc3PanelWide = 1;
    s().GateHandlesSet[0] = 1;
    s().RegulationStopped[0] = 1;
    choose(0, log().MListeAsymetrique);
    EXPECT_EQ(row(0), "00010000");
    EXPECT_EQ(station().RefLevelTrigLFC3().width(), 3315);
    EXPECT_EQ(s().Lfc3PanelWide, 0);
    EXPECT_EQ(s().GateHandlesSet[0], 0);
    EXPECT_EQ(s().RegulationStopped[0], 0);
    EXPECT_EQ(s().AsymRestartWatch[0], 1);
    EXPECT_EQ(w().caption(), " Selection LE-1 (Asymétrique)");
    advance(60);
    EXPECT_EQ(w().modeLabel(0).caption(), "Asym");
}

// An engine that is running: every mode records itself; "planing" neither
// marks the row nor resets anything nor shows the window.
TEST_F(ListModesTest, PlaningWhileRunningOnlyRecordsTheMode) {
    startUp();
    addEngine(2);
    connect({2});
    ASSERT_TRUE(LectParamStamp(station(), 2));
    advance(4000);
    ASSERT_EQ(s().LEPhase[2], 5);
    w().hide();
    s().PlanHandlesSet[2] = 1;
    const Color before = w().nameLabel(2).backColor();
    choose(2, log().MListePlanning);
    EXPECT_EQ(row(2), "00001000");
    EXPECT_EQ(w().caption(), " Selection LE-3 (Planing)");
    EXPECT_EQ(w().nameLabel(2).backColor(), before);
    EXPECT_EQ(s().PlanHandlesSet[2], 1);
    EXPECT_EQ(s().StartStopCommand[2], 1);
    advance(200);
    EXPECT_FALSE(w().visible());
}

TEST_F(ListModesTest, StopStopsTheEngineAndClearsItsAutomationOnly) {
    startUp();
    addEngine(1);
    connect({1});
    armEverything(1);
    armEverything(2);
    s().LastStartStopEvent = 128;
    log().Picture15.setVisible(true);
    const long long from = loop.nowMs();
    choose(1, log().MListeStop);
    EXPECT_EQ(row(1), "00000100");
    EXPECT_FALSE(anythingArmed(1));
    EXPECT_TRUE(anythingArmed(2));
    EXPECT_EQ(s().LastStartStopEvent, 128);  // LE1's event only
    EXPECT_EQ(w().nameLabel(1).backColor(), ColorIdle);
    EXPECT_EQ(w().startButton(1).backColor(), ColorIdle);
    EXPECT_FALSE(log().Picture15.visible());
    EXPECT_EQ(w().Label41.caption(), "Sélection en cours :  LE-2");
    EXPECT_TRUE(w().visible());
    EXPECT_TRUE(inHistory("000    LE2  Off LE "));
    advance(1500);
    const auto sent = answersFrom(1, from);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().bytes[sim::SlotStartStop], 2);
    // The menu offers everything again, "Stop" ticked.
    log().Label26[1].userMouseDown(MouseEvent{});
    EXPECT_TRUE(log().MListeStop.checked());
    EXPECT_TRUE(log().MListeNormal.enabled());
    EXPECT_TRUE(handlerErrors.empty());
}

// A parameter read that changes SelectedLE while the menu is open does not
// move the choice to its engine.
TEST_F(ListModesTest, TheModeGoesToTheEngineWhoseTileOpenedTheMenu) {
    startUp();
    log().Label26[4].userMouseDown(MouseEvent{});
    s().SelectedLE = 2;  // as a parameter read of LE2 sets it
    log().MListeNormal.userClick();
    EXPECT_EQ(row(4), "01000000");
    EXPECT_EQ(row(1), "00000000");
    EXPECT_EQ(w().caption(), " Selection LE-5 (Normal)");
}

TEST_F(ListModesTest, StopOnAClosedPortSaysSoAndStillRecordsTheMode) {
    startUp();
    s().LastStartStopEvent = 128;
    choose(0, log().MListeStop);
    EXPECT_EQ(row(0), "00000100");
    EXPECT_EQ(s().LastStartStopEvent, 0);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().text, "COMx unactivated");
    // The stop stands, to go to the board once its port opens.
    EXPECT_EQ(s().StartStopCommand[0], 2);
}

}  // namespace
}  // namespace le
