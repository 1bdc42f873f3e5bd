// The answer's time on a real port: the board simulator program on a
// pseudo-terminal, sending each frame at line speed a few characters at a
// time (--pace), with and without a pause inside the frame (--gap-inside),
// logs when each frame's last character went out and when each answer came
// (--timing, one clock for both). Each answer goes 30 ms after its frame's
// last character came, never sooner, and not a receive delay later either
// (60 ms), whatever pause lay inside the frame. Loose bounds, so that a
// loaded machine (or the sanitizers) only makes answers later: about 30 s.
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

// For each frame the simulator logged after character `from` of its output,
// whose next frame was logged too: the time from its last character to the
// first answer before the next frame, in ms (frames without one left out).
std::vector<double> answerDelays(const std::string& output, std::size_t from) {
    std::vector<long long> frames, answers;
    std::istringstream lines(output.substr(std::min(from, output.size())));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string head, what;
        int board = 0;
        long long at = 0;
        if (!(words >> head >> board >> what >> at) || head != "board" || board != 1) continue;
        if (what == "frame") frames.push_back(at);
        else if (what == "answer") answers.push_back(at);
    }
    std::vector<double> out;
    for (std::size_t j = 0; j + 1 < frames.size(); ++j) {
        const auto first = std::lower_bound(answers.begin(), answers.end(), frames[j]);
        if (first != answers.end() && *first < frames[j + 1])
            out.push_back(static_cast<double>(*first - frames[j]) / 1000.0);
    }
    return out;
}

struct LineCase {
    int periodMs;
    int pauseInsideMs;  // 0: none
};

TEST(AnswerTimeTest, ThirtyMillisecondsAfterTheFramesLastCharacterWhateverPauseLayInside) {
    const std::string program = simulatorPath();
    ASSERT_TRUE(fs::exists(program)) << program;
    for (const LineCase c : {LineCase{100, 0}, LineCase{200, 6}, LineCase{200, 17}, LineCase{200, 28}}) {
        SCOPED_TRACE("a frame every " + std::to_string(c.periodMs) + " ms, a pause of " +
                     std::to_string(c.pauseInsideMs) + " ms inside");
        TempHome home;
        RealLoop real;
        prepareRealStation();
        std::vector<std::string> args{program,       "--boards", "1", "--period-ms", std::to_string(c.periodMs),
                                      "--pace",      "--timing", "--home", home.path.string()};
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
            std::vector<double> d = answerDelays(sim.output(), from);
            ASSERT_GE(d.size(), 25u) << sim.output().substr(from);
            std::sort(d.begin(), d.end());
            const double median = d[d.size() / 2];
            EXPECT_GE(median, 29.0);
            EXPECT_LE(median, 48.0);  // far from 60: a receive delay late
            // Never sooner than 30 ms: the simulator dates a frame once its
            // last write has returned, a little after the characters left.
            const auto early = std::count_if(d.begin(), d.end(), [](double ms) { return ms < 29.0; });
            EXPECT_LE(early * 20, static_cast<long>(d.size())) << early << " of " << d.size() << " sooner than 29 ms";
            EXPECT_GE(d.front(), 20.0) << "the soonest answer";
        }
        serialBackendFactory() = nullptr;
        setCurrentDirectory("");
    }
}

}  // namespace
}  // namespace le::e2e
