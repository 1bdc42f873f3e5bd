// live-station-bench: the station on the real clock against dravo-sim, and
// what it costs while it watches. Not a test: a measuring program.
//
// It starts dravo-sim with N boards on pseudo-terminals (logging when each
// frame's last character has gone out and each answer comes, --timing;
// with --pace the boards send at line speed, a few characters at a time, and
// --gap-inside puts a pause inside every frame), then the station in a
// child process on Qt's offscreen platform, built as le-station builds it
// (renderer, real serial devices, main window shown). Once the start-up has
// made "Connect/Disconnect" usable, the station opens its ports by the
// user's road: the engines in use ticked in the settings, "Connect/
// Disconnect", the ports typed in the COM-port window, "OK". After a
// warm-up it measures for a fixed time: the station's CPU time (all its
// threads), how often it went to sleep (its wakes, also per frame of all
// the boards), and resident memory (sampled), and from the simulator's log the
// delay from each frame's last character to its answer (the soonest, the
// median, p99 and the latest; how many sooner than 30 ms), the frames that
// did not get exactly one answer before the board's next frame, the
// answers that echoed a frame before the last one the board had sent whole,
// those that reached a board already sending its next frame (a frame's line
// time before that frame's last character or later), and those whose
// commands differ from the board's first answer (the station is given none
// while it is measured). --numbers sets how the boards write their slots
// (dravo-sim's option). --stop-every S pauses the station (SIGSTOP, then
// SIGCONT) every S seconds for a time drawn from --stop-ms MIN:MAX, as a
// machine that does not run it a while.
//
//   live-station-bench [--boards N] [--period-ms P] [--pace] [--gap-inside MS]
//                      [--numbers LAYOUT] [--seconds S] [--warmup S]
//                      [--stop-every S --stop-ms MIN:MAX]
//                      [--rss-every S] [--sim PATH] [--header]
//
// It prints one row of the table (--header: the header line first).
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "bench_process.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "station/station.h"

namespace fs = std::filesystem;

namespace {

using namespace le::bench;

struct Options {
    int boards = 8;
    long long periodMs = 500;
    bool pace = false;
    long long gapInsideMs = 0;
    std::string numbers = "%5d";
    double seconds = 60;
    double warmup = 5;
    double rssEvery = 10;
    std::string sim;
    bool header = false;
    double stopEvery = 0;  // 0: the station is never paused
    long long stopMinMs = 50, stopMaxMs = 1000;
};

const char* kUsage =
    "usage: live-station-bench [--boards N] [--period-ms P] [--pace] [--gap-inside MS]\n"
    "                          [--numbers LAYOUT] [--seconds S] [--warmup S]\n"
    "                          [--stop-every S --stop-ms MIN:MAX]\n"
    "                          [--rss-every S] [--sim PATH] [--header]\n"
    "  --boards N     boards on COM1..COMN, all linked (0 to 8, default 8; 0: the\n"
    "                 station idle, no port open)\n"
    "  --period-ms P  each board's frame period (default 500)\n"
    "  --pace         the boards send at line speed, a few characters at a time\n"
    "  --gap-inside MS  a pause of MS ms inside every frame\n"
    "  --numbers LAYOUT  how the boards write their slots (dravo-sim's option,\n"
    "                 default %5d)\n"
    "  --seconds S    length of the measured run (default 60)\n"
    "  --warmup S     time after the ports opened before measuring (default 5)\n"
    "  --stop-every S pause the station every S seconds (SIGSTOP, SIGCONT)\n"
    "  --stop-ms MIN:MAX  for a time drawn from MIN to MAX ms (default 50:1000)\n"
    "  --rss-every S  resident memory sampled every S seconds (default 10)\n"
    "  --sim PATH     the dravo-sim program (default: the one of this build)\n"
    "  --header       print the table's header line before the row\n";

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        char* end = nullptr;
        if (a == "--header") {
            o.header = true;
        } else if (a == "--pace") {
            o.pace = true;
        } else if (a == "--numbers" && (v = next())) {
            o.numbers = v;
        } else if (a == "--gap-inside" && (v = next())) {
            o.gapInsideMs = std::strtoll(v, &end, 10);
            if (*end || o.gapInsideMs < 1) return false;
        } else if (a == "--boards" && (v = next())) {
            o.boards = static_cast<int>(std::strtol(v, &end, 10));
            if (*end || o.boards < 0 || o.boards > 8) return false;
        } else if (a == "--period-ms" && (v = next())) {
            o.periodMs = std::strtoll(v, &end, 10);
            if (*end || o.periodMs < 50) return false;
        } else if (a == "--seconds" && (v = next())) {
            o.seconds = std::strtod(v, &end);
            if (*end || !(o.seconds > 0)) return false;
        } else if (a == "--warmup" && (v = next())) {
            o.warmup = std::strtod(v, &end);
            if (*end || !(o.warmup >= 0)) return false;
        } else if (a == "--rss-every" && (v = next())) {
            o.rssEvery = std::strtod(v, &end);
            if (*end || !(o.rssEvery > 0)) return false;
        } else if (a == "--stop-every" && (v = next())) {
            o.stopEvery = std::strtod(v, &end);
            if (*end || !(o.stopEvery > 0)) return false;
        } else if (a == "--stop-ms" && (v = next())) {
            o.stopMinMs = std::strtoll(v, &end, 10);
            if (*end != ':') return false;
            o.stopMaxMs = std::strtoll(end + 1, &end, 10);
            if (*end || o.stopMinMs < 1 || o.stopMaxMs < o.stopMinMs) return false;
        } else if (a == "--sim" && (v = next())) {
            o.sim = v;
        } else {
            return false;
        }
    }
    return true;
}

// ---- the station's process ----

// Runs the station as le-station does, opens the ports of engines 1..n by
// the user's road and writes "open\n" (or "fail\n") to `notice`.
int stationMain(int boards, int notice) {
    StationProcess station;
    le::Station& st = station.st;

    auto tell = [notice](const char* text) {
        if (::write(notice, text, std::char_traits<char>::length(text)) < 0) std::perror("live-station-bench");
    };
    enum class Step { StartUp, Opening, Told } step = Step::StartUp;
    const long long startedMs = station.loop.nowMs();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        le::LogForm& log = st.Log();
        if (step == Step::StartUp && log.ActiveDesactiveRS232.enabled()) {
            step = Step::Opening;
            if (boards == 0) {
                step = Step::Told;
                tell("open\n");
                watch.stop();
                return;
            }
            le::SoftwareSettingsForm& settings = st.SoftwareSettings();
            for (int i = 0; i < le::EngineCount; ++i) settings.Check1[i].setValue(i < boards ? 1 : 0);
            log.ActiveDesactiveRS232.userClick();
            le::ConfigurationRS232Form& w = st.ConfigurationRS232();
            for (int i = 0; i < le::EngineCount; ++i) {
                w.Text1[i].setText(i < boards ? std::to_string(i + 1) : "0");
                w.Check1[i].setValue(i < boards ? 1 : 0);
            }
            w.Command1.userClick();
        } else if (step == Step::Opening) {
            bool all = true;
            for (int i = 0; i < boards; ++i) all = all && st.s.FrameValidMarker[i] == 123;
            if (all) {
                step = Step::Told;
                tell("open\n");
                watch.stop();
            }
        }
        if (step != Step::Told && station.loop.nowMs() - startedMs > 30000) {
            tell("fail\n");
            watch.stop();
        }
    });
    watch.start(100);
    return station.app.exec();
}

// ---- the measuring process ----

struct ProcStat {
    double cpuSeconds = 0;  // user + system, all threads
    long rssKb = 0;
    long long sleeps = 0;   // times a thread went to sleep of its own accord
};

// How often the station's threads gave up the processor to wait: each is
// one wake later, the costliest part of a station that is almost idle, and
// a count that does not vary with the machine's speed as the CPU time does.
long long voluntarySwitches(pid_t pid) {
    std::error_code ec;
    long long total = 0;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::strtoll(line.c_str() + 24, nullptr, 10);
    }
    return total;
}

// The time each thread spent on a processor, to the nanosecond (the
// scheduler's own count): the tick-sampled user and system times of /proc
// pid/stat miss or double-count most of the short wakes of a station that
// is almost idle. Falls back to those when the kernel keeps no such count.
double exactCpuSeconds(pid_t pid) {
    std::error_code ec;
    double total = 0;
    bool any = false;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream sched(task.path() / "schedstat");
        unsigned long long ns = 0;
        if (sched >> ns) {
            total += static_cast<double>(ns) / 1e9;
            any = true;
        }
    }
    return any ? total : -1;
}

ProcStat procStat(pid_t pid) {
    ProcStat out;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close != std::string::npos) {
        std::istringstream rest(text.substr(close + 2));
        std::string field;
        unsigned long long utime = 0, stime = 0;
        // Fields from the state (3rd) on: utime is the 14th, stime the 15th.
        for (int f = 3; f <= 15 && rest >> field; ++f) {
            if (f == 14) utime = std::stoull(field);
            if (f == 15) stime = std::stoull(field);
        }
        out.cpuSeconds = static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    if (const double exact = exactCpuSeconds(pid); exact >= 0) out.cpuSeconds = exact;
    out.sleeps = voluntarySwitches(pid);
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) out.rssKb = std::strtol(line.c_str() + 6, nullptr, 10);
    return out;
}

struct Delays {
    long long sent = 0;    // frames whose last character went out in the window
    long long frames = 0;
    long long notOne = 0;
    long long early = 0;   // answers sooner than 30 ms after their frame's last character
    long long older = 0;   // answers that echoed a frame before the last one sent whole
    long long nextBegun = 0;  // answers that reached a board already sending its next frame
    long long changed = 0;    // answers whose commands differ from the board's first answer
    long long stops = 0;      // times the station was paused
    std::vector<long long> micros;
};

// A frame's 160 characters at 19200 baud, 10 bits each.
constexpr long long kFrameLineUs = 160LL * 10 * 1000000 / 19200;

// The command slots of an answer ("board <n> rx" and its 32 values).
std::vector<int> commandsOf(std::istringstream& values) {
    std::vector<int> all;
    int v = 0;
    while (values >> v) all.push_back(v);
    std::vector<int> out;
    for (int k : {0, 2, 4, 6, 8, 12, 24, 31})
        if (static_cast<std::size_t>(k) < all.size()) out.push_back(all[static_cast<std::size_t>(k)]);
    return out;
}

// Frames sent in [from, to) whose next frame was also sent before `to`:
// each must get exactly one answer before the next frame.
Delays delaysIn(const fs::path& log, long long from, long long to) {
    std::map<int, std::vector<long long>> frames, answers;
    std::map<int, long long> answeredAt;  // each board's last answer, until its echo line
    std::map<int, std::vector<int>> firstCommands;
    Delays d;
    forEachBoardLine(log, [&](int board, const std::string& what, std::istringstream& words) {
        std::string echo;
        long long at = 0;
        if (what == "echo" && words >> echo) {
            const long long a = answeredAt[board];
            if (echo == "other" && a >= from && a < to) ++d.older;
            return;
        }
        if (what == "rx") {
            const std::vector<int> c = commandsOf(words);
            auto first = firstCommands.find(board);
            if (first == firstCommands.end()) {
                firstCommands[board] = c;
            } else if (c != first->second && answeredAt[board] >= from && answeredAt[board] < to) {
                ++d.changed;
            }
            return;
        }
        if (!(words >> at)) return;
        if (what == "frame") frames[board].push_back(at);
        if (what == "answer") {
            answers[board].push_back(at);
            answeredAt[board] = at;
        }
    });
    for (auto& [board, sent] : frames)
        for (long long at : sent) d.sent += at >= from && at < to ? 1 : 0;
    for (auto& [board, sent] : frames) {
        const std::vector<long long>& got = answers[board];
        for (std::size_t j = 0; j + 1 < sent.size(); ++j) {
            if (sent[j] < from || sent[j + 1] >= to) continue;
            auto first = std::lower_bound(got.begin(), got.end(), sent[j]);
            auto last = std::lower_bound(got.begin(), got.end(), sent[j + 1]);
            ++d.frames;
            if (last - first != 1) ++d.notOne;
            if (first != last) d.micros.push_back(*first - sent[j]);
            if (first != last && *first - sent[j] < 30000) ++d.early;
            // (Paced: the next frame began a frame's line time before its end.)
            for (auto a = first; a != last; ++a) d.nextBegun += *a >= sent[j + 1] - kFrameLineUs ? 1 : 0;
        }
    }
    std::sort(d.micros.begin(), d.micros.end());
    return d;
}

double percentileMs(const std::vector<long long>& sorted, double p) {
    if (sorted.empty()) return 0;
    const auto k = static_cast<std::size_t>(std::min<double>(static_cast<double>(sorted.size()) - 1,
                                                             p * static_cast<double>(sorted.size() - 1) + 0.5));
    return static_cast<double>(sorted[k]) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    if (o.sim.empty()) o.sim = defaultSimulator();
    const fs::path home = newHome("le-live-XXXXXX", "live-station-bench");
    if (home.empty()) return 1;
    const fs::path program = home / "drive_c" / "Station";
    fs::create_directories(program);
    const fs::path simLog = home / "dravo-sim.log";

    pid_t sim = -1;
    if (o.boards > 0) {
        std::vector<std::string> args{"--boards", std::to_string(o.boards), "--period-ms", std::to_string(o.periodMs),
                                      "--home",   home.string(),            "--timing",    "--numbers",
                                      o.numbers};
        if (o.pace) args.push_back("--pace");
        if (o.gapInsideMs > 0) {
            args.push_back("--gap-inside");
            args.push_back(std::to_string(o.gapInsideMs));
        }
        sim = startSimulator(o.sim, args, simLog, "live-station-bench");
        if (sim < 0) return 1;
    }

    int notice = -1;
    const pid_t station = startStation(
        home, program, true, [&](int fd) { return stationMain(o.boards, fd); }, notice);
    if (notice < 0) return 1;
    char buf[16] = {};
    pollfd p{notice, POLLIN, 0};
    const bool told = ::poll(&p, 1, 60000) == 1 && ::read(notice, buf, sizeof buf - 1) > 0;
    ::close(notice);
    if (!told || std::string(buf) != "open\n") {
        std::fprintf(stderr, "live-station-bench: the station did not open its ports (%s)\n", told ? buf : "no word");
        stop(station);
        stop(sim);
        return 1;
    }

    sleepSeconds(o.warmup);
    const long long t0 = monotonicMicros();
    const ProcStat first = procStat(station);
    long rssMax = first.rssKb;
    const long long end = t0 + static_cast<long long>(o.seconds * 1e6);
    long long nextRss = t0 + static_cast<long long>(o.rssEvery * 1e6);
    long long nextStop = o.stopEvery > 0 ? t0 + static_cast<long long>(o.stopEvery * 1e6) : end;
    long long stops = 0;
    std::mt19937 rng(1);
    while (monotonicMicros() < end) {
        const long long now = monotonicMicros();
        if (now >= nextStop) {
            const long long ms = std::uniform_int_distribution<long long>(o.stopMinMs, o.stopMaxMs)(rng);
            ::kill(station, SIGSTOP);
            sleepSeconds(static_cast<double>(ms) / 1000);
            ::kill(station, SIGCONT);
            ++stops;
            nextStop += static_cast<long long>(o.stopEvery * 1e6);
            continue;
        }
        if (now >= nextRss) {
            rssMax = std::max(rssMax, procStat(station).rssKb);
            nextRss += static_cast<long long>(o.rssEvery * 1e6);
            continue;
        }
        sleepSeconds(static_cast<double>(std::min({end, nextRss, nextStop}) - now) / 1e6);
    }
    const long long t1 = monotonicMicros();
    const ProcStat last = procStat(station);
    stop(station);
    stop(sim);

    Delays d = o.boards > 0 ? delaysIn(simLog, t0, t1) : Delays{};
    d.stops = stops;
    const double wall = static_cast<double>(t1 - t0) / 1e6;
    const double cpu = last.cpuSeconds - first.cpuSeconds;
    double load[3] = {};
    ::getloadavg(load, 3);

    if (o.header)
        std::printf("%-6s %-12s %-7s %-7s %7s %8s %6s %6s %6s %7s %6s %8s %8s %8s %8s %8s %9s %8s %11s %8s %8s "
                    "%8s %6s\n",
                    "boards", "period", "writer", "run", "frames", "not-one", "<30ms", "older", "next", "changed",
                    "stops", "min ms", "p50 ms", "p99 ms", "max ms", "CPU %", "CPU ms/s", "wakes/s", "wakes/frame",
                    "RSS MB", "RSS end", "RSS max", "load");
    char period[32], run[16], perFrame[16] = "-";
    std::snprintf(period, sizeof period, "%lldms%s", o.periodMs,
                  o.gapInsideMs > 0 ? "+gap" : (o.pace ? "+pace" : ""));
    std::snprintf(run, sizeof run, "%.0fs", wall);
    const double wakes = static_cast<double>(last.sleeps - first.sleeps);
    if (d.sent > 0) std::snprintf(perFrame, sizeof perFrame, "%.2f", wakes / static_cast<double>(d.sent));
    const std::string writer = "\"" + o.numbers + "\"";
    std::printf("%-6d %-12s %-7s %-7s %7lld %8lld %6lld %6lld %6lld %7lld %6lld %8.1f %8.1f %8.1f %8.1f %8.2f %9.2f "
                "%8.1f %11s %8.1f %8.1f %8.1f %6.1f\n",
                o.boards, o.boards ? period : "-", o.boards ? writer.c_str() : "-", run, d.frames, d.notOne, d.early,
                d.older, d.nextBegun, d.changed, d.stops, d.micros.empty() ? 0.0 : static_cast<double>(d.micros.front()) / 1000.0,
                percentileMs(d.micros, 0.5), percentileMs(d.micros, 0.99),
                d.micros.empty() ? 0.0 : static_cast<double>(d.micros.back()) / 1000.0,
                100.0 * cpu / wall, 1000.0 * cpu / wall, wakes / wall, perFrame, first.rssKb / 1024.0,
                last.rssKb / 1024.0, rssMax / 1024.0, load[0]);
    std::fflush(stdout);
    removeHome(home);
    return 0;
}
