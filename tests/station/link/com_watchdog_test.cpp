// The COM watchdog: the close and reopen schedule of a silent board, the
// give-up at its 12th silent check, and a board in step from the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "link/com_watchdog.h"
#include "link/port_activation.h"
#include "operation/engine_start.h"
#include "platform/dialogs.h"
#include "shell/software_settings_form.h"
#include "station/scheduler/list_mode_choice.h"
#include "station/ports_fixture.h"
#include "state/colors.h"

namespace le {
namespace {

struct PortsWatchdogTest : PortsTest {};

TEST(PortsWatchdogLine, StatusLineText) {
    EXPECT_EQ(WatchdogStatusLine(0, 1, 1, true), " 000   COM(i) = 1   LE-1    <---  ? ");
    EXPECT_EQ(WatchdogStatusLine(123, 0, 8, false), " 123   COM(i) = 0   LE-8   ");
}

// Confirmation at t = 0 with a board that never sends: checks at 2, 5, 7.5,
// 10.5 ... s close the port, retries a second later reopen it; after 11
// closes and 12 opens the 12th silent check gives the engine up.
TEST_F(PortsWatchdogTest, SilentBoardIsRetriedElevenTimesThenGivenUp) {
    startUp();
    MemoryLink& line = link(1);
    confirm({{0, "1", true}});

    std::vector<long long> opens{0}, closes;
    std::vector<std::string> afterFirstCheck, afterFirstNotice, afterGiveUp;
    bool open = line.stationOpen();
    ASSERT_TRUE(open);
    for (long long t = 50; t <= 45000; t += 50) {
        advance(50);
        if (line.stationOpen() != open) {
            open = !open;
            (open ? opens : closes).push_back(t);
            if (!open) {
                EXPECT_EQ(log().Label21[0].caption(), "no") << t;
                EXPECT_EQ(log().Label21[0].backColor(), ColorIdle) << t;
                EXPECT_EQ(s().PortActive[0], 0) << t;
                EXPECT_FALSE(log().answerTimer(0).enabled()) << t;
            }
        }
        if (t == 2000) afterFirstCheck = statusList();
        if (t == 5500) afterFirstNotice = statusList();
        if (t == 32500) afterGiveUp = statusList();
    }
    EXPECT_EQ(opens, (std::vector<long long>{0, 3000, 6000, 8500, 11500, 14000, 17000, 19500, 22500, 25000,
                                             28000, 30500}));
    EXPECT_EQ(closes, (std::vector<long long>{2000, 5000, 7500, 10500, 13000, 16000, 18500, 21500, 24000,
                                              27000, 29500}));
    EXPECT_EQ(line.opens(), 12);

    ASSERT_EQ(afterFirstCheck.size(), 8u);
    EXPECT_EQ(afterFirstCheck[0], " 000   COM(i) = 1   LE-1    <---  ? ");
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(afterFirstCheck[i], " 000   COM(i) = 0   LE-" + std::to_string(i + 1) + "   ");
    ASSERT_EQ(afterFirstNotice.size(), 9u);
    EXPECT_EQ(afterFirstNotice[8], " Re-test ComX full");
    ASSERT_EQ(afterGiveUp.size(), 8u);
    EXPECT_EQ(afterGiveUp[0], " 000   COM(i) = 0   LE-1    <---  ? ");

    // Given up: box unticked in the hidden COM-port window, the confirmed
    // choice and its file unchanged, the port left open after its last
    // reopen, the chain ended and the list cleared.
    EXPECT_EQ(s().WatchdogMisses[0], 11);
    ConfigurationRS232Form* w = station().ConfigurationRS232.peek();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->visible());
    EXPECT_EQ(w->Check1[0].value(), 0);
    EXPECT_EQ(s().ComPortEnabled[0], "1");
    EXPECT_EQ(file("ParamComx2.ini").substr(0, 10), "\"1\"\r\n\"1\"\r\n");
    EXPECT_EQ(s().PortActive[0], 1);
    EXPECT_TRUE(line.stationOpen());
    for (Timer* t : {&log().Timer57, &log().Timer58, &log().Timer59, &log().Timer60})
        EXPECT_FALSE(t->enabled()) << t->name();
    EXPECT_TRUE(statusList().empty());
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(PortsWatchdogTest, BoardInStepWithinTwoSecondsGetsOneCheckAndNoClose) {
    startUp();
    addBoard(1);
    int checks = 0;
    auto check = log().Timer57.onTimer;
    log().Timer57.onTimer = [&] { ++checks; check(); };
    confirm({{0, "1", true}});

    advance(2000);
    EXPECT_EQ(checks, 1);
    ASSERT_EQ(statusList().size(), 8u);
    EXPECT_EQ(statusList()[0], " 123   COM(i) = 1   LE-1   ");
    EXPECT_FALSE(log().Timer58.enabled());

    advance(4950);  // the list stays 5 s
    EXPECT_EQ(statusList().size(), 8u);
    advance(50);
    EXPECT_TRUE(statusList().empty());
    advance(10000);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(link(1).opens(), 1);
    EXPECT_TRUE(link(1).stationOpen());
    EXPECT_EQ(s().WatchdogMisses[0], 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// A board whose every other frame is out of step (slot 30 = 122), the one
// before the check among them: its marker is 0 at the check, but it
// delivered frames in step since the COM-port window's OK, so it is talking:
// never closed, and answered frame by frame.
TEST_F(PortsWatchdogTest, BoardThatDeliveredAFrameSinceTheCheckIsNotClosed) {
    startUp();
    sim::Board& board = addBoard(1);
    const long long t0 = loop.nowMs();
    auto send = board.send;
    board.send = [this, t0, send](std::string frame) {
        if ((loop.nowMs() - t0) % 1000 == 500) frame.replace(150, 5, "  122");
        send(std::move(frame));
    };
    int checks = 0;
    std::vector<int> markerAtCheck;
    auto check = log().Timer57.onTimer;
    log().Timer57.onTimer = [&] {
        ++checks;
        markerAtCheck.push_back(s().FrameValidMarker[0]);
        check();
    };
    confirm({{0, "1", true}});
    for (long long t = 50; t <= 10000; t += 50) {
        advance(50);
        ASSERT_TRUE(link(1).stationOpen()) << t;
    }
    EXPECT_EQ(markerAtCheck, std::vector<int>{0});
    EXPECT_EQ(statusList().size(), 0u);
    EXPECT_EQ(link(1).opens(), 1);
    EXPECT_EQ(s().WatchdogMisses[0], 0);
    EXPECT_GE(board.answersReceived(), 9);
    EXPECT_LE(board.answersReceived(), board.framesSent() / 2 + 1);
}

// The COM-port window's OK starts the watchdog's count afresh. A board
// that talked until it was unplugged, right before the OK, has frames taken
// since the watchdog's previous check, but none since the OK: the first check
// after the OK closes its port, the retry reopens it, and the board plugged
// back meanwhile is answered again.
TEST_F(PortsWatchdogTest, TheComPortOkCountsFramesAfreshForABoardUnpluggedBeforeIt) {
    startUp();
    sim::Board& board = addBoard(1);
    confirm({{0, "1", true}});
    advance(4000);  // the first chain's check at 2 s found it talking
    ASSERT_GT(board.answersReceived(), 5);

    auto send = board.send;
    board.send = [](std::string) {};  // unplugged
    advance(200);
    confirm({{0, "1", true}});
    const int opensAtOk = link(1).opens();
    std::vector<long long> closes;
    bool open = link(1).stationOpen();
    for (long long t = 50; t <= 2500; t += 50) {
        advance(50);
        if (link(1).stationOpen() != open) {
            open = !open;
            if (!open) closes.push_back(t);
        }
    }
    EXPECT_EQ(closes, std::vector<long long>{2000}) << "the first check after the OK closes it";
    board.send = send;  // plugged back
    advance(500);       // the retry reopens it
    EXPECT_TRUE(link(1).stationOpen());
    EXPECT_EQ(link(1).opens(), opensAtOk + 1);
    const int answers = board.answersReceived();
    advance(3000);
    EXPECT_GE(board.answersReceived(), answers + 5);
    EXPECT_TRUE(handlerErrors.empty());
}

// A board that talks, and whose device then goes away (its simulator ended,
// its adapter pulled out) for a while: its port is closed at the next
// monitor tick, the COM watchdog opens it again at each retry while the
// device is missing, and once it is back (a new board on it, the simulator
// started again) its row comes back, "yes" in Ready and the board answered,
// with no "Connect/Disconnect" and "OK". A device away longer than the
// watchdog's 11 retries is given up as any silent port is: its "Activated"
// box unticked, its port left closed.
struct GoneDevice {
    const char* name;
    long long awayMs;
    bool comesBack;
};
void PrintTo(const GoneDevice& g, std::ostream* os) { *os << g.name; }

struct GoneDeviceTest : PortsWatchdogTest, ::testing::WithParamInterface<GoneDevice> {};

TEST_P(GoneDeviceTest, ItsPortIsOpenedAgainWhenTheDeviceIsBack) {
    const GoneDevice& g = GetParam();
    startUp();
    addBoard(1);
    confirm({{0, "1", true}});
    advance(4000);
    ASSERT_EQ(log().Label21[0].caption(), "yes");
    ASSERT_FALSE(log().Timer57.enabled() || log().Timer58.enabled() || log().Timer59.enabled())
        << "the chain of the OK has ended";

    link(1).unplug();
    advance(500);  // the next monitor tick
    EXPECT_FALSE(link(1).stationOpen());
    EXPECT_EQ(log().Label21[0].caption(), "no");
    EXPECT_EQ(s().PortActive[0], 0);
    const std::vector<std::string> listed = statusList();
    EXPECT_NE(std::find(listed.begin(), listed.end(), " LE-1   COM1: the device has gone"), listed.end());
    const int attemptsBefore = link(1).openAttempts();
    advance(g.awayMs - 500);
    if (g.awayMs > 4000) {
        EXPECT_GT(link(1).openAttempts(), attemptsBefore) << "no open tried while it was away";
    }

    link(1).plugIn();
    sim::Board& again = addBoard(1);  // powered up anew
    advance(10000);
    if (g.comesBack) {
        EXPECT_TRUE(link(1).stationOpen());
        EXPECT_EQ(log().Label21[0].caption(), "yes");
        EXPECT_EQ(s().FrameValidMarker[0], 123);
        EXPECT_GT(again.answersReceived(), 5);
        EXPECT_EQ(station().ConfigurationRS232().Check1[0].value(), 1);
    } else {
        EXPECT_FALSE(link(1).stationOpen());
        EXPECT_EQ(again.answersReceived(), 0);
        EXPECT_EQ(s().WatchdogMisses[0], 11);
        EXPECT_EQ(station().ConfigurationRS232().Check1[0].value(), 0);
    }
    EXPECT_FALSE(log().Timer57.enabled() || log().Timer58.enabled()) << "the chain goes on";
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Away, GoneDeviceTest,
                         ::testing::Values(GoneDevice{"ForASecond", 1000, true},
                                           GoneDevice{"ForTwentySeconds", 20000, true},
                                           GoneDevice{"LongerThanTheRetries", 60000, false}),
                         [](const ::testing::TestParamInfo<GoneDevice>& p) { return std::string(p.param.name); });

// The adapter of a running board pulled out and plugged back (the board runs
// on meanwhile): the row menu's "Stop" given while its port is closed stands
// ("COMx unactivated"), and the board, found again by the watchdog's retry,
// is stopped by it; no start goes to it after the stop.
TEST_F(PortsWatchdogTest, AStopGivenWhileTheDeviceIsGoneStopsTheBoardOnceItIsBack) {
    startUp();
    for (int i = 0; i < 8; ++i) station().SoftwareSettings().Check1[i].setValue(i == 0 ? 1 : 0);
    sim::Board& board = addBoard(1, sim::BoardConfig::fast());
    confirm({{0, "1", true}});
    advance(4000);
    ASSERT_TRUE(LectParamStamp(station(), 0));
    advance(8000);
    ASSERT_EQ(board.phase(), 5);

    link(1).unplug();
    advance(1000);
    ASSERT_FALSE(log().MSComm(0).portOpen());
    Dialogs::instance().reset();
    ASSERT_TRUE(ChooseListMode(station(), 0, ModeStop));
    ASSERT_FALSE(Dialogs::instance().shown().empty());
    EXPECT_EQ(Dialogs::instance().shown().back().text, "COMx unactivated");
    advance(5000);
    EXPECT_EQ(board.phase(), 5) << "the board runs on while its adapter is out";

    std::vector<int> startStopSlots;
    board.onAnswer = [&](const sim::AnswerBytes& a) { startStopSlots.push_back(a[sim::SlotStartStop]); };
    link(1).plugIn();
    advance(15000);
    EXPECT_TRUE(log().MSComm(0).portOpen());
    EXPECT_EQ(board.phase(), 0);
    EXPECT_EQ(s().StartStopCommand[0], 2);
    ASSERT_FALSE(startStopSlots.empty());
    EXPECT_EQ(startStopSlots.front(), 2) << "the first answer after the port opened again carries the stop";
    EXPECT_EQ(std::count(startStopSlots.begin(), startStopSlots.end(), 1), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// A port that does not open is never claimed active, yet the watchdog tries
// it again at each retry and gives it up at its 12th silent check.
TEST_F(PortsWatchdogTest, PortThatDoesNotOpenIsRetriedThenGivenUp) {
    startUp();
    link(9).setOpenError("no such device");  // COM9 never opens
    confirm({{0, "9", true}});
    std::vector<std::string> afterFirstRetry;
    for (long long t = 500; t <= 45000; t += 500) {
        advance(500);
        EXPECT_EQ(s().PortActive[0], 0) << t;
        EXPECT_EQ(log().Label21[0].caption(), " ---") << t;
        if (t == 3000) afterFirstRetry = statusList();
    }
    EXPECT_EQ(link(9).openAttempts(), 12);
    ASSERT_EQ(afterFirstRetry.size(), 9u);
    EXPECT_EQ(afterFirstRetry[0], " 000   COM(i) = 0   LE-1    <---  ? ");
    EXPECT_EQ(afterFirstRetry[8], " LE-1   COM9: no such device");
    EXPECT_EQ(s().WatchdogMisses[0], 11);
    EXPECT_EQ(station().ConfigurationRS232().Check1[0].value(), 0);
    EXPECT_EQ(s().ComPortEnabled[0], "1");
    EXPECT_FALSE(log().Timer57.enabled());
    EXPECT_TRUE(handlerErrors.empty());
}

// An engine given up and not started since is given up again at its first
// silent check after the next confirmation, without a retry.
TEST_F(PortsWatchdogTest, GivenUpEngineIsNotRetriedAfterTheNextConfirmation) {
    startUp();
    link(1);
    s().WatchdogMisses[0] = 11;
    confirm({{0, "1", true}});
    advance(2000);
    EXPECT_EQ(statusList().at(0), " 000   COM(i) = 0   LE-1    <---  ? ");
    EXPECT_FALSE(log().Timer58.enabled());
    EXPECT_TRUE(link(1).stationOpen());
    EXPECT_EQ(link(1).opens(), 1);
    EXPECT_EQ(station().ConfigurationRS232().Check1[0].value(), 0);
}

}  // namespace
}  // namespace le
