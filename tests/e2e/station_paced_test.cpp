// The station against the board simulator program on a pseudo-terminal, in
// real time, the board sending as a real one does: each frame at line speed
// a few characters at a time, with a pause of 40 ms inside it
// (--pace --gap-inside 40), and the station now and then too busy to read
// (a handler that takes 60 ms). Frames are taken by their content: nine in
// ten at least are answered with their own echo, and the COM watchdog never
// closes the port. Twenty frames are counted, about 14 s.
#include <QTimer>
#include <chrono>
#include <string>
#include <thread>

#include "common/board_phase.h"
#include "e2e/e2e_support.h"
#include "e2e/one_engine_road.h"
#include "e2e/simulator_process.h"
#include "platform/paths.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "station/scheduler/list_mode_choice.h"
#include "station/station.h"

namespace le::e2e {
namespace {

TEST(StationPacedTest, FramesWithAPauseInsideAreAnsweredWithTheirOwnEcho) {
    const std::string program = simulatorPath();
    ASSERT_TRUE(fs::exists(program)) << program;
    TempHome home;
    RealLoop real;
    prepareRealStation();

    Simulator sim({program, "--boards", "1", "--period-ms", "500", "--pace", "--gap-inside", "40", "--timing",
                   "--home", home.path.string()});
    ASSERT_TRUE(sim.started());
    ASSERT_TRUE(sim.waitForText("ready\n", kPatienceMs)) << sim.output();
    {
        Station st;
        LogForm& log = st.Log();
        openLe1ByTheUsersRoad(st, real);
        if (HasFatalFailure()) return;

        // The station busy 60 ms every 700 ms: what came meanwhile is read late.
        QTimer busy;
        QObject::connect(&busy, &QTimer::timeout, [] { std::this_thread::sleep_for(std::chrono::milliseconds(60)); });
        busy.start(700);

        bool closed = false;
        auto watchPort = [&] {
            closed = closed || !log.MSComm(0).portOpen();
            return false;
        };
        const auto inStep = [&] { return st.s.FrameValidMarker[0] == 123 && log.Label21[0].caption() == "yes"; };
        ASSERT_TRUE(real.waitFor([&] { return watchPort() || inStep(); }, kPatienceMs)) << "the row never came up";

        // Twenty frames sent, then the next one: the answer to the
        // twentieth, if any, came before it (the board sends every 500 ms,
        // the answer is due some 30 ms after a frame).
        constexpr int frames = 20;
        const std::string before = sim.output();
        const auto framesSince = [&] {
            return countOf(sim.output(), "board 1 frame ") - countOf(before, "board 1 frame ");
        };
        ASSERT_TRUE(real.waitFor([&] { return watchPort() || framesSince() >= frames + 1; }, 3 * kPatienceMs))
            << framesSince() << " frames";
        // The log up to the frame after the twentieth.
        const std::string& out = sim.output();
        std::size_t end = out.find("board 1 frame ", before.size());
        for (int k = 0; k < frames; ++k) end = out.find("board 1 frame ", end + 1);
        const std::string counted = out.substr(0, end);

        const int own = countOf(counted, "board 1 echo own") - countOf(before, "board 1 echo own");
        const int other = countOf(counted, "board 1 echo other") - countOf(before, "board 1 echo other");
        EXPECT_GE(own * 10, frames * 9) << own << " of " << frames << " answered with their own echo, " << other
                                        << " with another";
        EXPECT_LE(own + other, frames + 1);
        EXPECT_FALSE(closed) << "the COM watchdog closed the port";
        EXPECT_EQ(st.s.WatchdogMisses[0], 0);
        EXPECT_EQ(log.Label24[0].caption(), "0");  // the board's phase: never started
    }
    serialBackendFactory() = nullptr;
    setCurrentDirectory("");
}

// A parameter read and a start at ten frames a second, paced, the station
// busy 60 ms every 230 ms (now and then at the moment its answer carrying
// the read request goes out, so that the board's reply is read late): the
// request goes out once, the board's reply is taken, and the engine starts
// and runs. About 12 s.
TEST(StationPacedTest, AReadAndAStartAtTenFramesASecond) {
    const std::string program = simulatorPath();
    ASSERT_TRUE(fs::exists(program)) << program;
    TempHome home;
    RealLoop real;
    prepareRealStation();

    Simulator sim({program, "--boards", "1", "--period-ms", "100", "--pace", "--fast", "--home", home.path.string()});
    ASSERT_TRUE(sim.started());
    ASSERT_TRUE(sim.waitForText("ready\n", kPatienceMs)) << sim.output();
    {
        Station st;
        SharedState& s = st.s;
        openLe1ByTheUsersRoad(st, real);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(real.waitFor([&] { return s.FrameValidMarker[0] == 123; }, kPatienceMs)) << "never in step";

        QTimer busy;
        QObject::connect(&busy, &QTimer::timeout, [] { std::this_thread::sleep_for(std::chrono::milliseconds(60)); });
        busy.start(230);

        const std::size_t from = sim.output().size();
        // "normal" from LE1's row menu, then "Start LE-1": the read, the start.
        // A mode is chosen once the board's frames agree on its phase (the
        // start road reads that phase too).
        ASSERT_TRUE(real.waitFor([&] { return KnownPhase(s, 0) == 0; }, kPatienceMs));
        ASSERT_TRUE(ChooseListMode(st, 0, ModeNormal));
        // The start-selection window's opening (its one-shot places it).
        ASSERT_TRUE(real.waitFor([&] { return !st.SelectionStart().Timer1.enabled(); }, kPatienceMs));
        st.SelectionStart().startButton(0).userClick();
        EXPECT_TRUE(real.waitFor([&] { return s.LEPhase[0] == 5; }, kPatienceMs)) << "LE1 did not run";
        busy.stop();

        const std::vector<int> requests = slotOf(answersIn(sim.output(), from), 1, 0);
        EXPECT_EQ(std::count(requests.begin(), requests.end(), 2), 1) << "read requests carried";
        const std::string history = readFileBytes(hostPath("C:\\Station\\Histo.txt")).value_or("");
        EXPECT_EQ(countOf(history, "LE1  Starting LE "), 1) << history;
        EXPECT_EQ(countOf(history, "Settings not read"), 0) << history;
    }
    serialBackendFactory() = nullptr;
    setCurrentDirectory("");
}

// The station held up 0.9 s, three times, while its board sends ten frames
// a second at line speed: more than its receive buffer (1,024 characters)
// waits when it comes back, and every frame that came whole is taken, late,
// rather than thrown away with the backlog. About 8 s.
TEST(StationPacedTest, AStationHeldUpTakesEveryFrameThatCameMeanwhile) {
    const std::string program = simulatorPath();
    ASSERT_TRUE(fs::exists(program)) << program;
    TempHome home;
    RealLoop real;
    prepareRealStation();

    Simulator sim({program, "--boards", "1", "--period-ms", "100", "--pace", "--fast", "--timing", "--home",
                   home.path.string()});
    ASSERT_TRUE(sim.started());
    ASSERT_TRUE(sim.waitForText("ready\n", kPatienceMs)) << sim.output();
    {
        Station st;
        SharedState& s = st.s;
        openLe1ByTheUsersRoad(st, real);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(real.waitFor([&] { return s.FrameValidMarker[0] == 123; }, kPatienceMs)) << "never in step";
        for (int stall = 0; stall < 3; ++stall) {
            SCOPED_TRACE("stall " + std::to_string(stall + 1));
            const std::size_t from = sim.output().size();
            const long long takenBefore = s.Framing[0].framesTaken;
            std::this_thread::sleep_for(std::chrono::milliseconds(900));
            // Ten frames sent since the stall began; then the frames taken
            // since catch up with those sent, but the last one or two, on
            // the line still (a frame lost stays missing).
            ASSERT_TRUE(real.waitFor([&] { return countOf(sim.output().substr(from), "board 1 frame ") >= 10; },
                                     kPatienceMs));
            const auto sent = [&] { return countOf(sim.output().substr(from), "board 1 frame "); };
            const auto taken = [&] { return s.Framing[0].framesTaken - takenBefore; };
            ASSERT_TRUE(real.waitFor([&] { return taken() >= sent() - 2; }, kPatienceMs))
                << taken() << " frames taken of " << sent() << " sent";
            EXPECT_EQ(s.FrameValidMarker[0], 123);
        }
    }
    serialBackendFactory() = nullptr;
    setCurrentDirectory("");
}

}  // namespace
}  // namespace le::e2e
