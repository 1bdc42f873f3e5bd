// The answer's time on a real port: the board simulator program on a
// pseudo-terminal, sending each frame at line speed a few characters at a
// time (--pace), with and without a pause inside the frame (--gap-inside),
// its slots written in blanks before or after the digits (--numbers), logs
// when each frame's last character goes out and when each answer comes
// (--timing, one clock for both; the frame dated before its write, the
// answer as it is read, so that the time between them is never less than
// the station took). Each answer goes 30 ms after its frame's last
// character, never sooner, whatever pause lay inside the frame and whatever
// blanks end it. Only that is asserted: a loaded machine (or the
// sanitizers) makes answers later, and how much later is measured in
// bench/ (bench/live_station --numbers), not here.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/one_engine_road.h"
#include "e2e/simulator_process.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le::e2e {
namespace {

// The answers the simulator logged after character `from` of its output
// that echo the last frame it had sent whole (the frames of a board in
// step; an answer to a frame before is none of these): the time from that
// frame's last character to the answer, in ms.
std::vector<double> answerDelays(const std::string& output, std::size_t from) {
    std::vector<double> out;
    std::istringstream lines(output.substr(std::min(from, output.size())));
    std::string line;
    long long frameAt = -1, answerAt = -1;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string head, what, value;
        int board = 0;
        if (!(words >> head >> board >> what) || head != "board" || board != 1) continue;
        long long at = 0;
        if (what == "frame" && words >> at) {
            frameAt = at;
        } else if (what == "answer" && words >> at) {
            answerAt = at;
        } else if (what == "echo" && words >> value) {
            if (value == "own" && frameAt >= 0 && answerAt >= frameAt)
                out.push_back(static_cast<double>(answerAt - frameAt) / 1000.0);
            answerAt = -1;
        }
    }
    return out;
}

struct LineCase {
    int periodMs;
    int pauseInsideMs;  // 0: none
    const char* numbers;
};

TEST(AnswerTimeTest, NeverSoonerThan30msAfterTheFramesLastCharacterWhateverPauseOrBlanks) {
    const std::string program = simulatorPath();
    ASSERT_TRUE(fs::exists(program)) << program;
    const LineCase cases[] = {{100, 0, "%5d"}, {100, 0, "%-5d"}, {100, 0, " %-4d"}, {200, 17, "%3d  "},
                              {200, 28, "%5d"}};
    for (const LineCase& c : cases) {
        SCOPED_TRACE(std::string("a frame every ") + std::to_string(c.periodMs) + " ms, a pause of " +
                     std::to_string(c.pauseInsideMs) + " ms inside, slots written \"" + c.numbers + "\"");
        TempHome home;
        RealLoop real;
        prepareRealStation();
        std::vector<std::string> args{program, "--boards", "1", "--period-ms", std::to_string(c.periodMs),
                                      "--pace", "--timing", "--numbers", c.numbers, "--home", home.path.string()};
        if (c.pauseInsideMs > 0) {
            args.push_back("--gap-inside");
            args.push_back(std::to_string(c.pauseInsideMs));
        }
        Simulator sim(args);
        ASSERT_TRUE(sim.started());
        ASSERT_TRUE(sim.waitForText("ready\n", kPatienceMs)) << sim.output();
        {
            Station st;
            openLe1ByTheUsersRoad(st, real);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(real.waitFor([&] { return st.s.FrameValidMarker[0] == 123; }, kPatienceMs)) << "never in step";
            const std::size_t from = sim.output().size();
            real.waitFor([&] { return answerDelays(sim.output(), from).size() >= 25; }, kPatienceMs);
            const std::vector<double> d = answerDelays(sim.output(), from);
            ASSERT_GE(d.size(), 25u) << sim.output().substr(from);
            const auto early = std::count_if(d.begin(), d.end(), [](double ms) { return ms < 30.0; });
            EXPECT_EQ(early, 0) << "of " << d.size() << " answers, the soonest "
                                << *std::min_element(d.begin(), d.end()) << " ms after its frame";
        }
        serialBackendFactory() = nullptr;
        setCurrentDirectory("");
    }
}

}  // namespace
}  // namespace le::e2e
