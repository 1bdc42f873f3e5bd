// window-open-bench: how long the station's one thread is kept from its
// lines when the user opens a window, each a first opening in a fresh
// station process, as the user meets it. Not a test: a measuring program.
//
// It starts dravo-sim with eight boards on pseudo-terminals (paced, at
// --period-ms, logging each frame's last character and each answer,
// --timing), then, --runs times, a fresh station in a child process built as
// le-station builds it (renderer, real serial devices, main window shown;
// on the display the environment names, offscreen when none). In each
// station it takes the user's road and times three steps:
//
//   connect  "Connect/Disconnect": the COM-port window opens
//   ok       the COM-port window's "OK": the eight ports open
//   normal   the row menu's "normal" on LE1 (its tile pressed first with
//            the right button, which selects it without the menu), once
//            the boards' frames agree: the start-selection window opens
//
// For each step: the longest time the station's thread did not come back
// to its event loop within --window-ms after the press (a 2 ms heartbeat on
// Qt's loop: the step's handler, the window's first drawing, its one-shot
// timers, whatever runs in that time), the press's handler alone, and, for
// "normal" (the ports are closed before "OK"), the frames of all the boards
// that did not get exactly one answer before their next frame in that time,
// beside those of the same span just before the press (what the machine's
// load costs without any window).
//
//   window-open-bench [--runs N] [--period-ms P] [--window-ms W] [--sim PATH]
//                     [--verbose]
//
// It prints one row per run and step, then for each step the median, least
// and most of the longest stall, and the machine's load.
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "bench_process.h"
#include "platform/control.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "station/station.h"

namespace fs = std::filesystem;

namespace {

using namespace le::bench;

struct Options {
    int runs = 5;
    long long periodMs = 100;
    long long windowMs = 1500;
    std::string sim;
    bool verbose = false;
};

const char* kUsage =
    "usage: window-open-bench [--runs N] [--period-ms P] [--window-ms W] [--sim PATH]\n"
    "                         [--verbose]\n"
    "  --runs N       fresh stations, each opening the windows once (default 5)\n"
    "  --period-ms P  each board's frame period (default 100: ten frames a second)\n"
    "  --window-ms W  how long after each press the stalls and the frames are\n"
    "                 counted (default 1500)\n"
    "  --sim PATH     the dravo-sim program (default: the one of this build)\n"
    "  --verbose      each press's time on the monotonic clock (us) on standard\n"
    "                 error, to find it in a profile\n";

const char* const kSteps[] = {"connect", "ok", "normal"};
constexpr int kStepCount = 3;

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--verbose") {
            o.verbose = true;
            continue;
        }
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        char* end = nullptr;
        if (!v) return false;
        ++i;
        if (a == "--runs") {
            o.runs = static_cast<int>(std::strtol(v, &end, 10));
            if (*end || o.runs < 1 || o.runs > 100) return false;
        } else if (a == "--period-ms") {
            o.periodMs = std::strtoll(v, &end, 10);
            if (*end || o.periodMs < 50) return false;
        } else if (a == "--window-ms") {
            o.windowMs = std::strtoll(v, &end, 10);
            if (*end || o.windowMs < 100) return false;
        } else if (a == "--sim") {
            o.sim = v;
        } else {
            return false;
        }
    }
    return true;
}

// ---- the station's process ----

// The times the station's thread came back to Qt's loop, from a timer of
// 2 ms: the longest gap between two of them in a span is the longest the
// thread was kept from its lines (less 2 ms).
class Heartbeat {
public:
    Heartbeat() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] { beats_.push_back(monotonicMicros()); });
    }
    void start() {
        beats_.clear();
        beats_.push_back(monotonicMicros());
        timer_.start();
    }
    // The longest gap since start, in microseconds.
    long long stop() {
        timer_.stop();
        beats_.push_back(monotonicMicros());
        long long most = 0;
        for (std::size_t k = 1; k < beats_.size(); ++k) most = std::max(most, beats_[k] - beats_[k - 1]);
        return most;
    }

private:
    QTimer timer_;
    std::vector<long long> beats_;
};

// Runs the station as le-station does and times the three steps; writes
// "<step> <press us> <longest gap us> <handler us>" for each, then "done" (or "fail
// <why>") to `notice`.
int stationMain(int notice, long long windowMs) {
    StationProcess station;
    le::Station& st = station.st;

    auto tell = [notice](const std::string& text) {
        if (::write(notice, text.data(), text.size()) < 0) std::perror("window-open-bench");
    };
    Heartbeat heart;
    int step = -1;           // the step being timed, -1 before the first
    long long pressUs = 0;   // when its press began
    long long handlerUs = 0; // how long its handler ran (the window's views made with it)
    long long waitUntilMs = 0;
    enum class Phase { StartUp, Timing, InStep, Done } phase = Phase::StartUp;
    const long long startedMs = station.loop.nowMs();

    // The press of each step, on the user's road.
    auto press = [&](int k) {
        le::LogForm& log = st.Log();
        if (k == 0) {
            log.ActiveDesactiveRS232.userClick();
        } else if (k == 1) {
            st.ConfigurationRS232().Command1.userClick();
        } else {
            log.MListeNormal.userClick();
        }
    };
    // What must hold before the press of step k (and is done ahead of it).
    auto ready = [&](int k) {
        le::LogForm& log = st.Log();
        if (k == 0) {
            if (!log.ActiveDesactiveRS232.enabled()) return false;
            le::SoftwareSettingsForm& settings = st.SoftwareSettings();
            for (int i = 0; i < le::EngineCount; ++i) settings.Check1[i].setValue(1);
            return true;
        }
        if (k == 1) {
            le::ConfigurationRS232Form& w = st.ConfigurationRS232();
            for (int i = 0; i < le::EngineCount; ++i) {
                w.Text1[i].setText(std::to_string(i + 1));
                w.Check1[i].setValue(1);
            }
            return true;
        }
        for (int i = 0; i < le::EngineCount; ++i)
            if (st.s.FrameValidMarker[i] != 123) return false;
        if (st.s.SelectedLE != 1) {
            // The right button selects the engine and opens no menu; the
            // menu's "normal" acts on that engine.
            le::MouseEvent right;
            right.button = 2;
            log.Label26[0].userMouseDown(right);
            return false;  // the press settles first
        }
        return true;
    };

    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const long long now = station.loop.nowMs();
        if (phase == Phase::StartUp || phase == Phase::Timing) {
            if (now < waitUntilMs) return;
            const int k = step + 1;
            if (!ready(k)) {
                if (now - startedMs > 60000) {
                    tell("fail step " + std::string(kSteps[k]) + " never became ready\n");
                    phase = Phase::Done;
                    station.app.exit(1);
                }
                return;
            }
            step = k;
            phase = Phase::InStep;
            heart.start();
            pressUs = monotonicMicros();
            press(k);
            handlerUs = monotonicMicros() - pressUs;
            waitUntilMs = station.loop.nowMs() + windowMs;
        } else if (phase == Phase::InStep && now >= waitUntilMs) {
            const long long gap = heart.stop();
            tell(std::string(kSteps[step]) + " " + std::to_string(pressUs) + " " + std::to_string(gap) + " " +
                 std::to_string(handlerUs) + "\n");
            if (step + 1 == kStepCount) {
                tell("done\n");
                phase = Phase::Done;
                watch.stop();
                return;
            }
            phase = Phase::Timing;
            waitUntilMs = station.loop.nowMs() + 1000;  // the windows settle, the frames go on
        }
    });
    watch.start(20);
    return station.app.exec();
}

// ---- the measuring process ----

// Each board's frames (their last character) and answers from the
// simulator's log, in microseconds of the monotonic clock.
struct Line {
    std::map<int, std::vector<long long>> frames, answers;
};

Line readLog(const fs::path& log) {
    Line l;
    forEachBoardLine(log, [&l](int board, const std::string& what, std::istringstream& words) {
        long long at = 0;
        if (!(words >> at)) return;
        if (what == "frame") l.frames[board].push_back(at);
        if (what == "answer") l.answers[board].push_back(at);
    });
    return l;
}

// Frames sent in [from, to) whose next frame came before `to` and that did
// not get exactly one answer before it; and how many such frames there were.
std::pair<int, int> notAnsweredOnce(const Line& l, long long from, long long to) {
    int missed = 0, frames = 0;
    for (const auto& [board, sent] : l.frames) {
        const auto it = l.answers.find(board);
        const std::vector<long long> none;
        const std::vector<long long>& got = it == l.answers.end() ? none : it->second;
        for (std::size_t j = 0; j + 1 < sent.size(); ++j) {
            if (sent[j] < from || sent[j + 1] >= to) continue;
            const auto first = std::lower_bound(got.begin(), got.end(), sent[j]);
            const auto last = std::lower_bound(got.begin(), got.end(), sent[j + 1]);
            ++frames;
            if (last - first != 1) ++missed;
        }
    }
    return {missed, frames};
}

struct StepRun {
    long long pressUs = 0;
    long long gapUs = 0;
    long long handlerUs = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    if (o.sim.empty()) o.sim = defaultSimulator();
    const fs::path home = newHome("le-windows-XXXXXX", "window-open-bench");
    if (home.empty()) return 1;
    const fs::path simLog = home / "dravo-sim.log";

    const pid_t sim = startSimulator(
        o.sim, {"--boards", "8", "--period-ms", std::to_string(o.periodMs), "--home", home.string(), "--timing", "--pace"},
        simLog, "window-open-bench");
    if (sim < 0) return 1;

    // The station's program folder in that home, kept from run to run: the
    // first run is a first start (the files written with their defaults),
    // the next ones start as an operator's station does. Each run is a new
    // process, whose windows open for the first time.
    const fs::path program = home / "drive_c" / "Station";
    fs::create_directories(program);
    std::vector<std::vector<StepRun>> runs;
    for (int r = 0; r < o.runs; ++r) {
        int notice = -1;
        const pid_t station = startStation(
            home, program, !std::getenv("DISPLAY"), [&](int fd) { return stationMain(fd, o.windowMs); }, notice);
        if (notice < 0) return 1;
        std::string said;
        char buf[256];
        const long long deadline = monotonicMicros() + 90'000'000;
        while (said.find("done\n") == std::string::npos && said.find("fail") == std::string::npos &&
               monotonicMicros() < deadline) {
            pollfd p{notice, POLLIN, 0};
            if (::poll(&p, 1, 1000) != 1) continue;
            const ssize_t n = ::read(notice, buf, sizeof buf);
            if (n <= 0) break;
            said.append(buf, static_cast<std::size_t>(n));
        }
        ::close(notice);
        stop(station);
        if (said.find("done\n") == std::string::npos) {
            std::fprintf(stderr, "window-open-bench: run %d did not finish: %s\n", r + 1, said.c_str());
            stop(sim);
            return 1;
        }
        std::vector<StepRun> steps(kStepCount);
        std::istringstream lines(said);
        std::string step;
        StepRun s;
        while (lines >> step && step != "done" && lines >> s.pressUs >> s.gapUs >> s.handlerUs)
            for (int k = 0; k < kStepCount; ++k)
                if (step == kSteps[k]) steps[static_cast<std::size_t>(k)] = s;
        runs.push_back(steps);
        if (o.verbose) std::fprintf(stderr, "run %d:\n%s", r + 1, said.c_str());
    }
    sleepSeconds(0.5);  // the simulator's log has the last answers
    stop(sim);

    const Line line = readLog(simLog);
    const long long windowUs = o.windowMs * 1000;
    std::printf("%-4s %-8s %12s %12s %26s %26s\n", "run", "step", "longest ms", "handler ms", "not answered once, after",
                "before");
    for (std::size_t r = 0; r < runs.size(); ++r)
        for (int k = 0; k < kStepCount; ++k) {
            const StepRun& s = runs[r][static_cast<std::size_t>(k)];
            const auto after = notAnsweredOnce(line, s.pressUs, s.pressUs + windowUs);
            const auto before = notAnsweredOnce(line, s.pressUs - windowUs, s.pressUs);
            // Before "OK" and while it opens them, the ports are closed: no
            // frame of those spans can be answered.
            char a[32] = "-", b[32] = "-";
            if (k == kStepCount - 1) {
                std::snprintf(a, sizeof a, "%d of %d", after.first, after.second);
                std::snprintf(b, sizeof b, "%d of %d", before.first, before.second);
            }
            std::printf("%-4zu %-8s %12.1f %12.1f %26s %26s\n", r + 1, kSteps[k], static_cast<double>(s.gapUs) / 1000.0,
                        static_cast<double>(s.handlerUs) / 1000.0, a, b);
        }
    double load[3] = {};
    ::getloadavg(load, 3);
    std::printf("\n%-8s %10s %10s %10s   (longest stall a press, %zu runs; load %.1f)\n", "step", "median", "least",
                "most", runs.size(), load[0]);
    for (int k = 0; k < kStepCount; ++k) {
        std::vector<long long> gaps;
        for (const auto& run : runs) gaps.push_back(run[static_cast<std::size_t>(k)].gapUs);
        std::sort(gaps.begin(), gaps.end());
        const double median = gaps.size() % 2 ? static_cast<double>(gaps[gaps.size() / 2])
                                              : (static_cast<double>(gaps[gaps.size() / 2 - 1]) +
                                                 static_cast<double>(gaps[gaps.size() / 2])) / 2.0;
        std::printf("%-8s %8.1f ms %7.1f ms %7.1f ms\n", kSteps[k], median / 1000.0,
                    static_cast<double>(gaps.front()) / 1000.0, static_cast<double>(gaps.back()) / 1000.0);
    }
    std::fflush(stdout);
    removeHome(home);
    return 0;
}
