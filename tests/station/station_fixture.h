#pragma once
// The fixture of the station tests: a whole station on a throw-away drive C:,
// the simulated clock, and simulated boards on in-memory serial lines.
//
//   struct MyTest : StationFixture {};
//   TEST_F(MyTest, Something) {
//       addBoard(1);              // a board on COM1, sending every 500 ms
//       Station& s = station();   // built on first use
//       ...                       // open the ports as the station does
//       advance(2000);            // timers, serial bytes and boards run
//       EXPECT_EQ(file("ParamComx2.ini"), "...");
//       EXPECT_TRUE(handlerErrors.empty());
//   }
//
// What it sets up, and puts back afterwards:
//  - LE_STATION_HOME: a new temporary folder (removed at the end), so drive
//    C: is <home>/drive_c, with the program folder C:\Station created and
//    made the current directory;
//  - an EventLoop in simulated mode, made current, the wall clock at
//    14/12/2026 08:00:00, errors escaping handlers collected in
//    handlerErrors (as "Window.Handler: message") instead of printed;
//  - at the end of each test, a failure for every error that escaped a
//    handler and for every line of the station's error log (Errors.log),
//    unless the test plants errors itself: it then sets errorsExpected and
//    checks what it expects;
//  - the message boxes reset (no scripted answers, none shown) and the
//    windows' hooks cleared;
//  - the serial controls opening in-memory links: COM port n exists once
//    link(n) or addBoard(n) has made its link.
//
// Boards are driven by the loop (common/simulated_boards.h).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/simulated_boards.h"
#include "platform/event_loop.h"
#include "platform/memory_link.h"
#include "platform/paths.h"
#include "sim/board.h"
#include "station/station.h"

namespace le {

struct StationFixture : ::testing::Test {
    StationFixture();
    ~StationFixture() override;
    void TearDown() override;

    // The station, built on first use.
    Station& station();
    // Moves the simulated clock on by ms, running everything due meanwhile.
    void advance(long long ms) { loop.advance(ms); }
    // Runs `action` from the event loop, inside whatever wait is running,
    // as soon as `when` holds (looked at every 10 ms).
    void once(std::function<bool()> when, std::function<void()> action) {
        loop.postAt(loop.nowMs() + 10, [this, when, action] {
            if (when())
                action();
            else
                once(when, action);
        });
    }
    // A file of the program folder C:\Station ("Stat\x.cvs" names one in a
    // sub-folder), as bytes; "" when it is missing (see fileExists).
    std::string file(const std::string& name) const;
    // The host path of a file of the program folder.
    fs::path programPath(const std::string& name) const;

    // A simulated board on the line of COM port n, powered up now (a first
    // frame time in the past is moved to now).
    sim::Board& addBoard(int port, sim::BoardConfig config = {}) { return boards_.add(port, config); }
    sim::Board& board(int port) { return boards_.board(port); }
    bool hasBoard(int port) const { return boards_.has(port); }
    // The line of COM port n, made on first call.
    MemoryLink& link(int port) { return links.add(port); }

    // Engine i's phase set as its frames would agree on it, for a test
    // without a board on its line: the last frame's (LEPhase) and the known
    // one the schedules go by.
    void setBoardPhase(int i, int phase) {
        station().s.LEPhase[i] = phase;
        station().s.BoardPhases[i].phase = phase;
    }

    fs::path home;  // the temporary LE_STATION_HOME
    EventLoop loop{EventLoop::Mode::Simulated};
    std::vector<std::string> handlerErrors;
    bool errorsExpected = false;  // the test plants errors and checks them
    MemoryLinkRegistry links;
    std::unique_ptr<Station> st;

private:
    SimulatedBoards boards_{loop, links};
    std::optional<std::string> oldHome_;
    fs::path oldCwd_;
};

}  // namespace le
