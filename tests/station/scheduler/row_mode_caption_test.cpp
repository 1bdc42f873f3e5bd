// The mode caption of a start-selection row after each way its engine is
// stopped or left without a start: it says the row's mode as the list-mode
// table holds it from that moment on, not only at the window's next
// opening, and the scheduler's steps (which read it) and the operator see
// the same. Judged with no opening in between, and by the simulated boards.
#include <functional>
#include <ostream>
#include <string>

#include "platform/form.h"
#include "state/colors.h"
#include "station/scheduler/schedule_modes_fixture.h"
#include "traces/strip_layout.h"

namespace le {
namespace {

struct RowModeCaptionTest : ScheduleModesTest {
    // The row menu of engine i offers `item` (its tile pressed, no menu
    // shown).
    bool offers(int i, MenuItem& item) {
        Form::popupHook() = [](Form&, MenuItem&) {};
        log().Label26[i].userMouseDown(MouseEvent{});
        Form::popupHook() = nullptr;
        return item.enabled();
    }
    bool modeIs(int i, int column) {
        for (int c = 0; c <= ModeStopAll; ++c)
            if (s().StartModeTable(i, c) != (c == column ? 1 : 0)) return false;
        return true;
    }
};

struct StopControl {
    const char* name;
    std::function<void(RowModeCaptionTest&, int engine)> stop;
};
void PrintTo(const StopControl& c, std::ostream* os) { *os << c.name; }

// A Normal row started and running, stopped from a control: at once its
// row reads "Stop" and its list mode is Stop; its board stops and no
// supervision starts it again; its row menu offers "normal" again, and the
// row chosen and started anew runs.
struct StoppedRowTest : RowModeCaptionTest, ::testing::WithParamInterface<StopControl> {};

TEST_P(StoppedRowTest, TheRowReadsStopFromTheStopOn) {
    startUp();
    addEngine(2);
    connect({2});
    startNormal(2);
    ASSERT_EQ(w().modeLabel(2).caption(), "Normal");
    ASSERT_FALSE(w().Timer1.enabled());

    GetParam().stop(*this, 2);
    EXPECT_FALSE(w().Timer1.enabled()) << "no opening writes the caption";
    EXPECT_EQ(w().modeLabel(2).caption(), "Stop");
    EXPECT_TRUE(modeIs(2, ModeStop));
    advance(90000);  // longer than a Normal row's wait for a restart
    EXPECT_EQ(engineBoard(2).phase(), 0);
    EXPECT_EQ(w().modeLabel(2).caption(), "Stop");

    EXPECT_TRUE(offers(2, log().MListeNormal));
    startNormal(2);
    EXPECT_EQ(w().modeLabel(2).caption(), "Normal");
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Controls, StoppedRowTest,
    ::testing::Values(StopControl{"RowMenuStop",
                                  [](RowModeCaptionTest& t, int i) {
                                      ASSERT_TRUE(ChooseListMode(t.station(), i, ModeStop));
                                  }},
                      StopControl{"TraceMenuStopLe",
                                  [](RowModeCaptionTest& t, int i) {
                                      const StripRect& r = StripLayouts[static_cast<std::size_t>(i)].erase;
                                      Form::popupHook() = [](Form&, MenuItem&) {};
                                      t.log().Picture13.userMouseDown(
                                          MouseEvent{1, 0, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0});
                                      Form::popupHook() = nullptr;
                                      ASSERT_EQ(t.s().TracedLE, i);
                                      t.log().mnuStopLEx.userClick();
                                  }}),
    [](const ::testing::TestParamInfo<StopControl>& p) { return std::string(p.param.name); });

// "Start All LE" with LE8's board fallen silent: the walk starts LE1 and
// says LE8 not started. LE1's row reads "Normal", started; LE8's reads
// "Stop", unmarked, and its row menu offers every mode (not only the two
// collective items), so that once its board talks again the operator
// starts it alone: "normal", then "Start LE-8".
TEST_F(RowModeCaptionTest, AnEngineTheWalkDidNotStartReadsStopAndIsStartedAlone) {
    startUp();
    addEngine(0);
    sim::Board& le8 = addEngine(7);
    connect({0, 7});
    le8.setSilent(true);
    advance(4000);

    log().MListeStartAllLE.userClick();
    advance(15000);
    ASSERT_EQ(engineBoard(0).phase(), 5);
    ASSERT_EQ(le8.phase(), 0);
    EXPECT_NE(file("Histo.txt").find("LE8  No communication, LE not started "), std::string::npos);
    EXPECT_EQ(w().modeLabel(0).caption(), "Normal");
    EXPECT_EQ(w().nameLabel(0).backColor(), ColorStarted);
    EXPECT_TRUE(modeIs(0, ModeStartAll));
    EXPECT_EQ(w().modeLabel(7).caption(), "Stop");
    EXPECT_NE(w().nameLabel(7).backColor(), ColorStarted);
    EXPECT_TRUE(modeIs(7, ModeStop));
    EXPECT_EQ(s().NormalRestartWatch[7], 0);

    // "Start LE-8" on the row as the walk left it does nothing, as on any
    // row no mode has marked.
    w().StartLE8.userClick();
    advance(8000);
    EXPECT_EQ(le8.phase(), 0);

    le8.setSilent(false);
    advance(4000);
    EXPECT_TRUE(offers(7, log().MListeNormal));
    startNormal(7);
    EXPECT_EQ(w().modeLabel(7).caption(), "Normal");
    EXPECT_EQ(engineBoard(0).phase(), 5);
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
