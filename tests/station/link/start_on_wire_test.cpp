// A start leaves the wire once the board has taken it: an engine that ran,
// lost its link (a long silence, its port closed and opened again by the
// COM-port window or by the COM watchdog) and whose board comes back in
// phase 0 gets no start until it is started again by the start road. A board
// back still running runs on with its order standing, so "Stop All LE" and
// the end of a timed run still stop it; a start given before the link was
// up still goes.
#include <functional>

#include "common/start_on_wire.h"
#include "scheduler/operation_duration_form.h"
#include "station/scheduler/schedule_modes_fixture.h"

namespace le {
namespace {

struct StartOnWireTest : ScheduleModesTest {
    // Row i chosen "Normal" and started; it runs, on its start command.
    void startNormal(int i) {
        ScheduleModesTest::startNormal(i);
        ASSERT_EQ(s().StartStopCommand[i], 1);
    }
    // Slot 2 of every answer engine i's board received from fromMs on.
    std::vector<int> startStopSlots(int i, long long fromMs) {
        std::vector<int> out;
        for (const Answer& a : answersFrom(i, fromMs)) out.push_back(a.bytes[2]);
        return out;
    }
    int linkLostLines(int i) { return static_cast<int>(historyWith(LinkLostNotRestartedLine(i + 1)).size()); }
};

// The ways a link is lost, each followed by a new board (a replaced or reset
// one, in phase 0) on the same port.
struct Loss {
    const char* name;
    std::function<void(StartOnWireTest&)> loseAndReplace;
};

const Loss losses[] = {
    {"SilentAsLongAsTheLostLinkWatchdogWaits",
     [](StartOnWireTest& t) {
         t.engineBoard(0).setSilent(true);
         t.advance(200);  // its frame on the way is in and answered: the old board's last answer
         t.answers[0].clear();
         t.advance(12800);
         t.addModeEngine(0);
     }},
    {"PortClosedAndOpenedAgainByTheComPortWindow",
     [](StartOnWireTest& t) {
         t.connect({});
         ASSERT_FALSE(t.log().MSComm(0).portOpen());
         t.addModeEngine(0);
         t.connect({0});
     }},
    {"PortClosedAndOpenedAgainByTheComWatchdog",
     [](StartOnWireTest& t) {
         t.engineBoard(0).setSilent(true);
         t.advance(200);  // its frame on the way is in and answered: the old board's last answer
         t.answers[0].clear();
         t.connect({0});  // the window's OK: the watchdog checks the link 2 s later
         t.advance(1000);
         ASSERT_FALSE(t.log().MSComm(0).portOpen()) << "the watchdog did not close the silent port";
         t.addModeEngine(0);
         t.advance(1000);  // its retry opens the port again
         ASSERT_TRUE(t.log().MSComm(0).portOpen());
     }},
};

struct LostLinkTest : StartOnWireTest, ::testing::WithParamInterface<Loss> {};

TEST_P(LostLinkTest, ABoardBackInPhase0IsNotStartedByTheCommandFromBefore) {
    startUp();
    addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 10, 0, 0);
    startNormal(0);
    const int listLinesBefore = log().List4.listCount();

    const long long lostAt = loop.nowMs();
    GetParam().loseAndReplace(*this);
    if (HasFatalFailure()) return;
    advance(3000);
    EXPECT_EQ(engineBoard(0).phase(), 0);
    EXPECT_EQ(s().StartStopCommand[0], 1) << "the order the schedules read stands";
    for (int slot : startStopSlots(0, lostAt)) EXPECT_EQ(slot, 0) << "the start from before went to the new board";
    EXPECT_EQ(linkLostLines(0), 1);
    ASSERT_EQ(log().List4.listCount(), listLinesBefore + 1);
    EXPECT_EQ(log().List4.list(listLinesBefore), "LE1  Link lost: LE not restarted ");
    EXPECT_EQ(log().Label26[0].backColor(), ColorIdle);
    EXPECT_EQ(w().nameLabel(0).backColor(), ColorIdle);
    EXPECT_EQ(w().startButton(0).backColor(), ColorIdle);

    // No supervision takes it for a stop to restart from, and its Start
    // button does not blink as armed.
    advance(70000);
    EXPECT_EQ(engineBoard(0).phase(), 0);
    for (int k = 0; k < 2; ++k) {
        advance(1000);
        EXPECT_EQ(w().startButton(0).backColor(), ColorIdle);
    }
    EXPECT_EQ(log().List4.listCount(), listLinesBefore + 1);
    EXPECT_EQ(linkLostLines(0), 1);

    // The operator's start: a parameter read, then the start.
    const long long startedAt = loop.nowMs();
    chooseMode(0, ModeNormal);
    w().startButton(0).userClick();
    advance(5000);
    EXPECT_EQ(engineBoard(0).phase(), 5);
    bool read = false;
    for (const Answer& a : answersFrom(0, startedAt)) read = read || a.bytes[0] == 2;
    EXPECT_TRUE(read) << "started without its parameter read";
    EXPECT_EQ(historyWith("LE1  Starting LE ").size(), 2u);
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Losses, LostLinkTest, ::testing::ValuesIn(losses),
                         [](const ::testing::TestParamInfo<Loss>& info) { return std::string(info.param.name); });

// A board back from a silence still running runs on: its order stands, no
// answer carries a start (it took it before), and "Stop All LE" stops the
// engine.
TEST_F(StartOnWireTest, ABoardBackStillRunningKeepsItsCommandAndIsStoppedByStopAll) {
    startUp();
    sim::Board& b = addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 10, 0, 0);
    startNormal(0);

    b.setSilent(true);
    advance(20000);
    const long long backAt = loop.nowMs();
    b.setSilent(false);
    advance(3000);
    EXPECT_EQ(b.phase(), 5);
    EXPECT_EQ(s().StartStopCommand[0], 1);
    for (int slot : startStopSlots(0, backAt)) EXPECT_EQ(slot, 0);
    EXPECT_EQ(linkLostLines(0), 0);

    log().StoptAllLE.userClick();
    advance(6000);
    EXPECT_EQ(b.phase(), 0);
    EXPECT_EQ(s().StartStopCommand[0], 2);
    EXPECT_EQ(linkLostLines(0), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// Its port closed and opened again by the COM-port window while it ran,
// the board is found still running: the end of the timed run stops it.
TEST_F(StartOnWireTest, ABoardFoundRunningAfterItsPortWasReopenedIsStoppedAtTheEndOfATimedRun) {
    startUp();
    sim::Board& b = addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 8, 39, 50);
    runTo("08:40:00");
    log().StartAllLE.userClick();
    advance(30);
    station().OperationDuration().Text1.setText("1");
    station().OperationDuration().STARTLEOpDuration.userClick();
    advance(5000);
    ASSERT_EQ(b.phase(), 5);

    runTo("09:10:00");
    connect({});
    advance(20000);
    connect({0});
    advance(3000);
    EXPECT_EQ(b.phase(), 5);
    EXPECT_EQ(s().StartStopCommand[0], 1);

    runTo("09:39:30");
    EXPECT_EQ(b.phase(), 5);
    runTo("09:40:00");
    advance(6000);
    EXPECT_EQ(b.phase(), 0);
    EXPECT_EQ(linkLostLines(0), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// A start given while the port is closed is said at once and goes: it never
// reaches the board when the port is opened again, however soon; a start
// given once the link is up goes through its read.
TEST_F(StartOnWireTest, AStartGivenAtAClosedPortIsSaidAndNeverGoesLater) {
    startUp();
    sim::Board& b = addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 10, 0, 0);
    startNormal(0);
    log().StoptAllLE.userClick();
    advance(6000);
    ASSERT_EQ(b.phase(), 0);

    connect({});
    chooseMode(0, ModeNormal);
    w().startButton(0).userClick();
    EXPECT_EQ(s().StartStopCommand[0], 0);
    EXPECT_EQ(historyWith("LE1  Port closed, LE not started ").size(), 1u);
    EXPECT_NE(w().nameLabel(0).backColor(), ColorStarted);
    advance(2000);
    connect({0});
    advance(60000);
    EXPECT_EQ(b.phase(), 0);
    EXPECT_EQ(historyWith("LE1  Starting LE ").size(), 1u);  // the first start only

    chooseMode(0, ModeNormal);
    w().startButton(0).userClick();
    advance(6000);
    EXPECT_EQ(b.phase(), 5);
    EXPECT_EQ(linkLostLines(0), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
